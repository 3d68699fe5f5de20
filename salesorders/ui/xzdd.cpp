/*
 * Fits the shared document editor to sales orders, resetting or filling the deposit field through
 * its save and load hooks.
 */
#include "salesorders/ui/xzdd.h"

#include <QLineEdit>

#include "platform/text/NumberText.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/SalesOrderStore.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

TFormxzdd* Formxzdd = nullptr;

TFormxzdd::TFormxzdd(QWidget* parent) : TDocEditForm(SalesOrderKind(), parent) { Formxzdd = this; }

TFormxzdd::~TFormxzdd() {
  // If a newer editor has taken over the pointer, destroying an older one leaves it set.
  if (Formxzdd == this) Formxzdd = nullptr;
}

void TFormxzdd::OnSaved() { Edit57->setText(QStringLiteral("0")); }

void TFormxzdd::OnLoaded(const QString& number) {
  if (const auto deposit = SalesOrderStore(dbhouse->adoconn, *AppGlobal).FirstDeposit(number))
    Edit57->setText(PlainNumberText(*deposit));
}
