/*
 * Adds to the shared document editor the pick of a sales order as source and the upkeep of the
 * deposit field Edit57. A pick first replaces the scratch lines in the database, then loads the
 * converted header into the editor.
 */
#include "purchasing/ui/xzcg.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "documents/MoneyEntries.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocPickForm.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/PurchaseOrderStore.h"
#include "shell/Global.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"

TFormxzcg* Formxzcg = nullptr;

TFormxzcg::TFormxzcg(QWidget* parent) : TDocEditForm(PurchaseOrderKind(), parent) {
  Formxzcg = this;
}

TFormxzcg::~TFormxzcg() {
  // With two editors open the pointer names the newer one; freeing the older must not clear it.
  if (Formxzcg == this) Formxzcg = nullptr;
}

void TFormxzcg::BitBtn14Click() {
  Guarded([this] {
    std::unique_ptr<TDocPickForm> picker(DocPickerOf(QStringLiteral("dcddxx"))(this));
    if (Dialogs::Get().Exec(picker.get()) != TDocPickForm::mrChoose) return;
    // The order is the one the handed-back lines belong to; none, no choice.
    const std::optional<DocHeader> header = PurchaseOrderStore(dbhouse->adoconn, *AppGlobal)
                                                .TakeOrderLines(picker->Lines(), Edit2->text());
    // The picker goes only now, since TakeOrderLines reads the lines it hands out.
    picker.reset();
    if (header) LoadConverted(*header);
  });
}

void TFormxzcg::OnSaved() { Edit57->setText(QStringLiteral("0")); }

void TFormxzcg::OnLoaded(const QString& number) {
  // Without a money entry the field keeps its present text.
  if (const auto deposit = FirstMoneyEntry(dbhouse->adoconn, number))
    Edit57->setText(PlainNumberText(*deposit));
}
