/*
 * Saves, loads, browses and imports sales orders on top of the shared document editor.
 * SalesOrderStore does the database work, while Edit2 holds the current order number that browsing
 * and importing start from. Both browse buttons and the list's edit path load through LoadNumber.
 */
#include "salesorders/xzdd.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/grid/DBGridEh.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/xls/XlsReader.h"
#include "salesorders/DocBrowse.h"
#include "salesorders/LineImport.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/SalesOrderStore.h"
#include "shell/Global.h"
#include "shell/common/DateEdit.h"
#include "shell/common/GridToXls.h"
#include "shell/common/TypedInput.h"
#include "shell/data/dbware.h"

TFormxzdd* Formxzdd = nullptr;

TFormxzdd::TFormxzdd(QWidget* parent) : TDocEditForm(SalesOrderKind(), parent) {}

TFormxzdd::~TFormxzdd() {
  if (Formxzdd == this) Formxzdd = nullptr;
}

void TFormxzdd::BitBtn6Click() {
  if (!HasLines()) return;
  // The deposit is reset before the save, so it reads "0" even when the save fails.
  Edit57->setText(QStringLiteral("0"));
  bool saved = false;
  try {
    saved = SalesOrderStore(dbhouse->adoconn, *AppGlobal).Save(Header());
  } catch (const DbError& e) {
    ShowMessage(e.message());
  }
  ShowLines();
  // A failed save stops here, so the order stays on screen and is neither printed nor replaced.
  if (!saved) return;
  // Printing comes before ini, which starts a fresh order.
  if (AppGlobal->str_savedy == QStringLiteral("是")) prt->click();
  ini->click();
}

void TFormxzdd::LoadNumber(const QString& number) {
  SalesOrderStore store(dbhouse->adoconn, *AppGlobal);
  store.LoadLines(number);
  FillHeader(store.StoredHeader(number));
  // An order without a money entry leaves the field's text as it was.
  if (const auto deposit = store.FirstDeposit(number)) Edit57->setText(PlainNumberText(*deposit));
  ShowLines();
}

void TFormxzdd::LoadStoredOrder(const QString& number) {
  ini2->click();
  LoadNumber(number);
}

void TFormxzdd::BitBtn16Click() {
  if (Edit2->text().isEmpty()) BitBtn4Click();
  const QString previous = BrowseNumber(SalesOrderKind(), Edit2->text(), -1, QDate::currentDate());
  // An empty result means no earlier order today, and the current one stays loaded.
  if (previous.isEmpty()) {
    ShowMessage(QStringLiteral("已经是今天第一张了！"));
    return;
  }
  LoadNumber(previous);
}

void TFormxzdd::BitBtn17Click() {
  if (Edit2->text().isEmpty()) BitBtn4Click();
  const QDate today = QDate::currentDate();
  const QString next = BrowseNumber(SalesOrderKind(), Edit2->text(), 1, today);
  LoadNumber(next);
  // The check follows the load: past the day's last order, the message appears and BitBtn4Click
  // runs.
  if (PastLastOfDay(dbhouse->adoconn, SalesOrderKind(), next, today)) {
    ShowMessage(QStringLiteral("已经是今天最后一张了！"));
    BitBtn4Click();
  }
}

void TFormxzdd::N1Click() {
  const QString file = Dialogs::Get().OpenFile(
      QStringLiteral("导入(从Excel导入)"), ProgramFolder(),
      QStringLiteral("Excel files (*.xls);;All files (*.*)"));
  if (file.isEmpty()) return;
  // Everything is read and checked before the first line is written.
  QDate date;
  // An unreadable order date ends the import before the file is opened.
  if (!ParseDate(Edit1->text(), date)) return;
  std::vector<ImportedLine> lines;
  try {
    lines = ReadImportSheet(XlsReader(file), QDate::currentDate());
  } catch (const XlsError& e) {
    ShowMessage(e.message());
    return;
  }
  ImportLines(dbhouse->adoconn, SalesOrderKind(), lines, Edit2->text(), date);
  BitBtn2Click();
}

void TFormxzdd::Excel1Click() { DBGridToXls(&GridData(), *DBGrid1); }
