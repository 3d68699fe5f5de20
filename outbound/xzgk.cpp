/*
 * Sets up the outbound-note editor and runs the order picker itself: the chosen lines go to the
 * scratch table through OutboundStore, then the form displays the order's header and lines.
 */
#include "outbound/xzgk.h"

#include <QLineEdit>
#include <memory>

#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocPickForm.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundStore.h"
#include "platform/ui/Dialogs.h"
#include "shell/Global.h"
#include "shell/common/DateEdit.h"
#include "shell/data/dbware.h"

TFormxzck* Formxzck = nullptr;

TFormxzck::TFormxzck(QWidget* parent) : TOutboundEditForm(OutboundKind(), parent) {
  Formxzck = this;
}

TFormxzck::~TFormxzck() {
  if (Formxzck == this) Formxzck = nullptr;
}

void TFormxzck::BitBtn14Click() {
  std::unique_ptr<TDocPickForm> picker(DocPickerOf(QStringLiteral("dcddxx"))(this));
  if (Dialogs::Get().Exec(picker.get()) != TDocPickForm::mrChoose) return;
  std::optional<DocHeader> header;
  try {
    header =
        OutboundStore(dbhouse->adoconn, *AppGlobal).TakeOrderLines(picker->Lines(), Edit2->text());
  } catch (const DbError& e) {
    // The header stays empty after a database error, so the check below leaves the form's fields
    // alone.
    ShowMessage(e.message());
  }
  picker.reset();
  if (!header) return;
  // The reset button is clicked before FillHeader, so the order's values are written last.
  ini2->click();
  FillHeader(*header);
  ShowLines();
}
