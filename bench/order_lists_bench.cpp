// The sales-order list on a large database: generates 50,000 orders of 10
// lines each (about 70 a day over two years), then times what an operator
// does in the list window: opening it on the last 15 days, changing a filter
// and moving through the rows (the lines follow the current row).
//
//   order_lists_bench [orders] [keep-folder]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "app/SubsystemCatalogue.h"
#include "documents/ui/DocFamilyUi.h"
#include "platform/db/Connection.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/StatusPanels.h"
#include "salesorders/ui/xsddgl.h"
#include "shell/Global.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/Schema.h"
#include "shell/data/dbware.h"

namespace {

// Fills a new database in a temporary folder with repeatable orders, then drives the real list
// window through its own fields and buttons, timing each action over several runs. The window
// works on the database opened in the global dbhouse, so the folder, the database and the globals
// must be set up before it is made. The timed steps share one window, and each starts from the
// filters the one before left.
const int kLinesPerOrder = 10;
const int kOrdersPerDay = 70;

const char* const kHeaderSql =
    "insert into dd_hzb(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,drq,czy,bzsm,htbh,ddzt)"
    " values(:ddbh,:khbh,:khmc,'地址',:pyzjh,'联系人',:lxdh,:ywy,:ddsl,:ddje,:drq,'操作员',"
    ":bzsm,:htbh,:ddzt)";
// The undelivered figure wjsl takes the same :ddsl as the ordered quantity, matching the 0 in
// yjsl.
const char* const kLineSql =
    "insert into dd_mxb(ddbh,khbh,khmc,spbh,spmc,xhgg,dw,ddsl,dj,ddje,jhdj,yjsl,wjsl,drq,czy,"
    "ddzt) values(:ddbh,:khbh,:khmc,:spbh,:spmc,'M3','个',:ddsl,:dj,:ddje,1,0,:ddsl,:drq,"
    "'操作员',:ddzt)";

// Orders spread back from today, kOrdersPerDay a day, in one transaction.
void Generate(Connection& conn, int orders) {
  const QDate today = QDate::currentDate();
  const QStringList statuses{"未打印", "已打印", "已发货"};
  Transaction t(conn);
  for (int i = 0; i < orders; ++i) {
    // Integer division groups the orders by day: 0 to 69 fall on today, 70 to 139 on yesterday,
    // and order 49999 lies 714 days back.
    const QDate day = today.addDays(-(i / kOrdersPerDay));
    // The counter restarts at 0001 each day, so only date and counter together make a number
    // unique: order 70 is yesterday's 0001.
    const QString number = QStringLiteral("DD") + day.toString("yyMMdd") +
                           QString::number(i % kOrdersPerDay + 1).rightJustified(4, '0');
    const QString code = QString::number(80001 + i % 2000);
    const QString name = QStringLiteral("客户%1贸易公司").arg(i % 2000);
    const QString status = statuses[i % 3];
    double qty = 0, amount = 0;
    for (int l = 0; l < kLinesPerOrder; ++l) {
      // Quantities run from 1 to 7 and prices from 1.5 to 10.5. Order 0 adds up to a quantity of
      // 34 and an amount of 213.
      const double q = 1 + (i + l) % 7, price = 1.5 + l;
      qty += q;
      amount += q * price;
      conn.Execute(QString::fromUtf8(kLineSql),
                   {{"ddbh", number},
                    {"khbh", code},
                    {"khmc", name},
                    {"spbh", QString::number(10000 + (i * 7 + l) % 5000)},
                    {"spmc", QStringLiteral("商品%1").arg(l)},
                    {"ddsl", q},
                    {"dj", price},
                    {"ddje", q * price},
                    {"drq", day},
                    {"ddzt", status}});
    }
    // The header comes after its lines because its quantity and amount are the sums gathered in
    // the loop, so the two tables agree.
    conn.Execute(QString::fromUtf8(kHeaderSql),
                 {{"ddbh", number},
                  {"khbh", code},
                  {"khmc", name},
                  {"pyzjh", QStringLiteral("kh%1").arg(i % 2000)},
                  {"lxdh", QStringLiteral("1380000%1").arg(i % 2000, 4, 10, QChar('0'))},
                  {"ywy", QStringLiteral("业务员%1").arg(i % 5)},
                  {"ddsl", qty},
                  {"ddje", amount},
                  {"drq", day},
                  {"bzsm", i % 10 == 0 ? QStringLiteral("加急") : QString()},
                  {"htbh", QStringLiteral("HT%1").arg(i % 300)},
                  {"ddzt", status}});
  }
  t.Commit();
}

// Runs step a few times and prints the slowest and the average, in ms.
template <class Step>
void Time(const char* what, Step step, int runs = 5) {
  // The first run counts in both figures, and runs must be above zero because the average divides
  // by it.
  double worst = 0, total = 0;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer timer;
    timer.start();
    step();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    total += ms;
  }
  std::printf("%-44s avg %8.1f ms   worst %8.1f ms\n", what, total / runs, worst);
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, which picks its platform then; a platform already
  // chosen in the environment is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const int orders = argc > 1 ? QString(argv[1]).toInt() : 50000;
  QTemporaryDir dir;
  // A second argument, whatever its text, keeps the folder and its database after the run.
  dir.setAutoRemove(argc <= 2);
  SetProgramFolder(dir.path());
  SetProgramName(QStringLiteral("zenvar"));
  QDir(dir.path()).mkpath(QStringLiteral("dat"));
  RegisterSubsystems();
  CreateDatabase(DatabasePath());
  AppGlobal = new TGlobal();
  dbhouse = new Tdbhouse();
  dbhouse->adoconn.Open(DatabasePath());

  QElapsedTimer timer;
  timer.start();
  Generate(dbhouse->adoconn, orders);
  std::printf("generated %d orders of %d lines in %.1f s (%s)\n", orders, kLinesPerOrder,
              timer.elapsed() / 1000.0, qPrintable(DatabasePath()));

  {
    // The inner block destroys the window before the globals it uses are deleted below.
    TFormxsddgl list;
    Time("open the list on the last 15 days", [&] { list.FormShow(); });
    std::printf("  %d orders listed, totals %s / %s\n", list.List().RecordCount(),
                qPrintable(list.sb1->PanelText(1)), qPrintable(list.sb1->PanelText(3)));
    Time("filter by customer text \"800\"", [&] {
      list.Edit4->setText("800");
      list.BitBtn1Click();
    });
    Time("filter by status and salesman", [&] {
      // Clears the previous step's text so that it does not narrow this result as well. Status and
      // salesman together fit one order in fifteen, those with i % 15 equal to 11.
      list.Edit4->clear();
      list.Combo("ComboBox1")->setCurrentText("已发货");
      list.Combo("ComboBox3")->setCurrentText("业务员1");
      list.BitBtn1Click();
    });
    Time(
        "filter by remark over the whole period",
        [&] {
          list.Combo("ComboBox1")->setCurrentText("所有");
          list.Combo("ComboBox3")->setCurrentText("所有");
          list.Edit2->setText("");
          // Only every tenth generated order has a remark containing this text.
          list.Field("Edit5")->setText("急");
          list.BitBtn1Click();
        },
        3);
    list.Field("Edit5")->clear();
    // Goes back to the 15-day range, so the row moves are not timed on the whole-period list.
    list.filters->SetRange(15);
    list.BitBtn1Click();
    Time("move down 50 rows (lines follow)", [&] {
      // The record count bounds the loop when fewer than 50 orders are listed.
      for (int i = 0; i < 50 && i < list.List().RecordCount(); ++i) list.List().MoveTo(i);
    });
  }
  delete dbhouse;
  delete AppGlobal;
  return 0;
}
