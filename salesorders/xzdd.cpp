#include "salesorders/xzdd.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/SalesOrderStore.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

TFormxzdd* Formxzdd = nullptr;

TFormxzdd::TFormxzdd(QWidget* parent) : TDocEditForm(SalesOrderKind(), parent) {}

TFormxzdd::~TFormxzdd() {
  if (Formxzdd == this) Formxzdd = nullptr;
}

void TFormxzdd::BitBtn6Click() {
  if (!HasLines()) return;
  Edit57->setText(QStringLiteral("0"));
  bool saved = false;
  try {
    saved = SalesOrderStore(dbhouse->adoconn, *AppGlobal).Save(Header());
  } catch (const DbError& e) {
    ShowMessage(e.message());
  }
  ShowLines();
  if (!saved) return;
  if (AppGlobal->str_savedy == QStringLiteral("是")) prt->click();
  ini->click();
}

void TFormxzdd::LoadNumber(const QString& number) {
  SalesOrderStore store(dbhouse->adoconn, *AppGlobal);
  store.LoadLines(number);
  FillHeader(store.StoredHeader(number));
  if (const auto deposit = store.FirstDeposit(number)) Edit57->setText(PlainNumberText(*deposit));
  ShowLines();
}

void TFormxzdd::LoadStoredOrder(const QString& number) {
  ini2->click();
  LoadNumber(number);
}
