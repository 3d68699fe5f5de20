/*
 * Runs the shared editor on contracts and adds the handling of their separate contract number.
 */
#include "quotations/ui/xzht.h"

#include <QLineEdit>

#include "quotations/QuotationKinds.h"
#include "shell/common/ui/DateEdit.h"

TFormxzht* Formxzht = nullptr;

TFormxzht::TFormxzht(QWidget* parent) : TDocEditForm(ContractKind(), parent), cbfs(ComboBox6) {
  Formxzht = this;
  Edit9Date->SetNextFocus(ComboBox5);
}

TFormxzht::~TFormxzht() {
  if (Formxzht == this) Formxzht = nullptr;
}

void TFormxzht::iniClick() {
  TDocEditForm::iniClick();
  Edit19->setText(Edit2->text());
}

void TFormxzht::ini2Click() {
  // Read before the base call, which may overwrite Edit19, and put back after it.
  const QString contract = Edit19->text();
  TDocEditForm::ini2Click();
  Edit19->setText(contract);
  Edit9->clear();
}
