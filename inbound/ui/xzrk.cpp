/*
 * Runs the inbound note editor and lets the user fill it from a purchase order's ticked lines.
 */
#include "inbound/ui/xzrk.h"

#include <QLineEdit>
#include <QPushButton>

#include "inbound/InboundKind.h"
#include "inbound/InboundStore.h"
#include "inbound/ui/PurchaseLinePick.h"
#include "inbound/ui/dccgxx.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "shell/data/dbware.h"

TFormxzrk* Formxzrk = nullptr;

TFormxzrk::TFormxzrk(QWidget* parent) : TDocEditForm(InboundKind(), parent) { Formxzrk = this; }

TFormxzrk::~TFormxzrk() {
  // A newer editor may have taken the pointer over, so only the one it still names clears it.
  if (Formxzrk == this) Formxzrk = nullptr;
}

void TFormxzrk::BitBtn14Click() {
  TFormdccgxx picker(this);
  bool listed = false;
  Guarded([&] {
    picker.BitBtn1Click();
    listed = true;
  });
  // The flag stays false when listing threw, and the picker is then not shown.
  if (!listed) return;
  if (Dialogs::Get().Exec(&picker) != TDocPickForm::mrChoose) return;
  std::optional<DocHeader> header;
  Guarded([&] { header = TakePurchaseLines(dbhouse->adoconn, picker.Lines(), Edit2->text()); });
  // Without a header the editor keeps what it shows.
  if (header) LoadConverted(*header);
}
