// 停止 clicked with the mouse through the X server (XTEST), on a desktop with
// a window manager and on a bare server: a batch status change over thousands
// of notes, run from its modal status prompt as the program runs it, ends
// within a second of the click, says that it takes its writes back while the
// transaction is rolled back, leaves every status as it was and says nothing
// of success; a grid's find past the rows read ends as well. A pause in each
// row the statements write or read makes the runs last several seconds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

#include "display/Desktop.h"
#include "display/ServerInput.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFind.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgressWindow.h"
#include "salesorders/ui/ddztcx.h"
#include "shell/Global.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/common/ui/ztts.h"
#include "support/DeferredCounts.h"
#include "support/DocFixture.h"

namespace {

using std::chrono::milliseconds;

constexpr int kOrders = 6000;
constexpr qint64 kStopAfterMs = 1500;  // after the progress window came up

// Called in every row a slowed statement writes or reads while the run lasts.
std::function<void()> inEachRow;

void Pause(sqlite3_context* context, int, sqlite3_value**) {
  if (inEachRow) {
    std::this_thread::sleep_for(milliseconds(1));
    inEachRow();
  }
  sqlite3_result_null(context);
}

// Whether the run's transaction has been rolled back (SQLite's hook, on
// whichever thread rolls it back).
std::atomic_bool rolledBack = false;
void OnRollback(void*) { rolledBack = true; }

ProgressWindow* StoppableShown() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<ProgressWindow*>(top); w && w->TakesInput() && w->isVisible() &&
                                                      w->windowHandle() &&
                                                      w->windowHandle()->isExposed())
      return w;
  return nullptr;
}

// The going of a stoppable run's window: what it said then, and whether the
// rollback had come by then.
class WindowGoing final : public QObject {
 public:
  WindowGoing() { qApp->installEventFilter(this); }
  ~WindowGoing() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide)
      if (auto* w = qobject_cast<ProgressWindow*>(watched); w && w->TakesInput()) {
        went = true;
        text = w->Label1->text();
        afterRollback = rolledBack;
      }
    return false;
  }
  bool went = false, afterRollback = false;
  QString text;
};

class StopOnDisplay : public DocFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DISPLAY_NEEDS_DESKTOP(desktop_, GetParam(), input_);
    DocFixture::SetUp();
    AppGlobal->str_savedy = QStringLiteral("否");
    sqlite3_create_function(Db().Handle(), "pause_a_moment", 0, SQLITE_UTF8, nullptr, Pause,
                            nullptr, nullptr);
    rolledBack = false;
    sqlite3_rollback_hook(Db().Handle(), OnRollback, nullptr);
  }

  void TearDown() override {
    inEachRow = nullptr;
    if (dbhouse) sqlite3_rollback_hook(Db().Handle(), nullptr, nullptr);
    DocFixture::TearDown();
    if (clicker_.joinable()) clicker_.join();
    desktop_.reset();
  }

  // Called in each row of the run: once its stoppable window has shown for
  // kStopAfterMs, 停止 is clicked through the server, held down a moment as
  // a hand does, from a thread of its own while the run goes on.
  void ClickStopInTheRun() {
    if (clickMs_ >= 0) {
      lastRowMs_ = clock_.elapsed();
      return;
    }
    ProgressWindow* window = StoppableShown();
    if (!window) return;
    if (shownMs_ < 0) shownMs_ = clock_.elapsed();
    if (clock_.elapsed() - shownMs_ < kStopAfterMs) return;
    auto* stop = window->findChild<QPushButton*>();
    ASSERT_NE(stop, nullptr);
    ASSERT_EQ(stop->text(), "停止");
    const QPoint at = stop->mapToGlobal(stop->rect().center());
    clickedIn_ = window->Label1->text();
    clickMs_ = lastRowMs_ = clock_.elapsed();
    clicker_ = std::thread([this, at] { input_.Click(at, milliseconds(100)); });
  }

  // The orders' batch window over kOrders stored orders on the screen, every one ticked (全选).
  void ShowEveryOrderTicked(TFormddztcx& batch) {
    AddOrder({"DD0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 1});
    AddOrderCopies("DD0001", kOrders);
    batch.FormShow();
    batch.setGeometry(200, 100, 900, 560);
    batch.show();
    ASSERT_TRUE(Exposed(batch));
    batch.cb1->click();
  }

  bool Exposed(QWidget& w) {
    return WaitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 5000);
  }

  std::optional<DesktopFor> desktop_;
  ServerInput input_;
  std::thread clicker_;
  QElapsedTimer clock_;
  qint64 shownMs_ = -1, clickMs_ = -1, lastRowMs_ = -1, runMs_ = -1;
  QString clickedIn_;  // what the window clicked said
};

TEST_P(StopOnDisplay, StopsABatchStatusChangeAndTakesItBack) {
  TFormddztcx batch;
  ASSERT_NO_FATAL_FAILURE(ShowEveryOrderTicked(batch));
  ASSERT_EQ(Scalar("select count(*) from dd_hzb where sfxz<>0").toInt(), kOrders);
  Db().Execute(
      "create temp trigger slow_status after update of ddzt on dd_hzb "
      "begin select pause_a_moment(); end");

  // The status prompt runs modally as the program runs it; its 确定 starts
  // the change within it.
  dialogs_.OnExec([&](QDialog* dialog) {
    auto* prompt = qobject_cast<TFormztts*>(dialog);
    EXPECT_NE(prompt, nullptr);
    if (!prompt) return 0;
    QTimer::singleShot(0, prompt, [&, prompt] {
      if (!Exposed(*prompt)) ADD_FAILURE() << "the status prompt did not come up";
      prompt->ComboBox1->setEditText(QStringLiteral("已完成"));
      clock_.start();
      inEachRow = [this] { ClickStopInTheRun(); };
      prompt->BitBtn1->click();
      inEachRow = nullptr;
      runMs_ = clock_.elapsed();
    });
    return QtDialogs().Exec(dialog);
  });
  const WindowGoing going;
  batch.spSkinButton2->click();  // 批量变更状态

  ASSERT_GE(clickMs_, 0) << "the run ended before 停止 was clicked";
  EXPECT_LT(lastRowMs_ - clickMs_, 1000) << "the run wrote on after 停止";
  EXPECT_LT(runMs_ - clickMs_, 2000) << "the click's run ended long after 停止";
  EXPECT_TRUE(rolledBack);
  EXPECT_TRUE(going.went);
  EXPECT_TRUE(going.afterRollback) << "the window went before the change was taken back";
  EXPECT_EQ(going.text, "正在撤销，请稍候…");
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where ddzt='未打印'").toInt(), kOrders);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where ddzt='已完成'").toInt(), 0);
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddzt='已完成'").toInt(), 0);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('\n').toStdString();
  EXPECT_EQ(StoppableShown(), nullptr);
  std::cout << "停止 clicked " << clickMs_ << " ms into the change; last row written "
            << lastRowMs_ - clickMs_ << " ms after it, the click's run ended " << runMs_ - clickMs_
            << " ms after it\n";
}

// 批量打印 of thousands of ticked orders, stopped while their lines are
// counted before the page groups and buffers are written (a pause in each
// count, through a view over the lines): the run ends within a second, what
// it began is taken back, the page groups, the old buffers and the statuses
// stay as they were, and neither a preview nor a box follows.
TEST_P(StopOnDisplay, StopsABatchPrintInItsCount) {
  Db().Execute("insert into tb_khb(ddbh) values('old')");
  TFormddztcx batch;
  ASSERT_NO_FATAL_FAILURE(ShowEveryOrderTicked(batch));
  ASSERT_NE(batch.spSkinButton1, nullptr);
  // The page groups the documents and their lines hold.
  const char* const groups =
      "select (select count(*) from dd_hzb where ifnull(zdjh, '')<>'') * 1000000 + "
      "(select count(*) from main.dd_mxb where ifnull(zdjh, '')<>'')";
  const qint64 groupsBefore = Scalar(groups).toLongLong();
  // The lines as the count reads them (a temporary view comes before the
  // table of its name), paused once in each document's count.
  Db().Execute(
      "create temp view dd_mxb as select m.* from (select pause_a_moment() as p) as x "
      "cross join main.dd_mxb as m where x.p is null");

  const WindowGoing going;
  clock_.start();
  inEachRow = [this] { ClickStopInTheRun(); };
  batch.spSkinButton1->click();  // 批量打印
  inEachRow = nullptr;
  runMs_ = clock_.elapsed();
  Db().Execute("drop view temp.dd_mxb");

  ASSERT_GE(clickMs_, 0) << "the print ended before 停止 was clicked: "
                         << dialogs_.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(clickedIn_, "正在准备打印，请稍候…");
  EXPECT_LT(lastRowMs_ - clickMs_, 1000) << "the print counted on after 停止";
  EXPECT_LT(runMs_ - clickMs_, 1000) << "the print ended long after 停止";
  EXPECT_TRUE(going.went);
  EXPECT_EQ(Count("tb_khb"), 1);
  EXPECT_EQ(Count("tb_mxb"), 0);
  EXPECT_EQ(Scalar(groups).toLongLong(), groupsBefore);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where ddzt='未打印'").toInt(), kOrders);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('\n').toStdString();
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(top->isVisible() && qobject_cast<QDialog*>(top)) << top->metaObject()->className();
  EXPECT_EQ(StoppableShown(), nullptr);
  std::cout << "停止 clicked " << clickMs_ << " ms into the print's count; it ended "
            << runMs_ - clickMs_ << " ms after it\n";
}

// A window with a grid over 20,000 rows read on demand in order, each row
// read slowly while a run lasts.
struct ManyRows {
  ManyRows(Connection& db, const char* order) : list(&db) {
    db.Execute("create table many (iid integer primary key, spbh text, spmc text)");
    db.Execute(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "insert into many (spbh, spmc) select printf('Z%05d', i), '螺丝' from n");
    grid = new DBGridEh(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    list.SetFetchOnDemand(true);
    list.SetSQL(QStringLiteral("select spbh, spmc, pause_a_moment() as p from many order by ") +
                order);
    list.Open();
    grid->SetDataSet(&list);
    grid->SetColumns({GridColumn("spbh", "商品编号", 100), GridColumn("spmc", "商品名称", 100)});
    grid->SetFindDialog(true);
    window.setGeometry(200, 100, 600, 400);
    window.show();
  }
  QWidget window;
  DBGridEh* grid;
  Query list;
};

// Ctrl+F's 查找下一个 past the rows a list of many rows has read: the rest is
// looked at by a statement of its own, which 停止 ends, here while it sorts
// the rest by an order no index gives, before its first row.
TEST_P(StopOnDisplay, StopsAFindPastTheRowsRead) {
  ManyRows rows(Db(), "spbh desc");
  QWidget& window = rows.window;
  DBGridEh* grid = rows.grid;
  Query& list = rows.list;
  ASSERT_TRUE(Exposed(window));
  GridFindDialog* find = grid->OpenFindDialog();
  ASSERT_TRUE(Exposed(*find));
  find->Edit1->setText(QStringLiteral("没有"));
  const int read = list.FetchedCount();

  const WindowGoing going;
  clock_.start();
  inEachRow = [this] { ClickStopInTheRun(); };
  find->BitBtn1->click();  // 查找下一个
  inEachRow = nullptr;
  runMs_ = clock_.elapsed();

  ASSERT_GE(clickMs_, 0) << "the find ended before 停止 was clicked";
  EXPECT_LT(lastRowMs_ - clickMs_, 1000) << "the find read on after 停止";
  EXPECT_LT(runMs_ - clickMs_, 1000);
  EXPECT_EQ(find->Label1->text(), "已停止查找");
  EXPECT_TRUE(going.went);
  EXPECT_EQ(going.text, "正在查找，请稍候…");
  EXPECT_EQ(list.RecNo(), 0);
  EXPECT_EQ(list.FetchedCount(), read);
  EXPECT_EQ(StoppableShown(), nullptr);
  std::cout << "停止 clicked " << clickMs_ << " ms into the find; it ended " << runMs_ - clickMs_
            << " ms after it\n";
}

// 导出Excel of a list of many rows: in the order of its key (read a part at a
// time, each row read slowly), in an order no index gives (each read sorts
// the whole list before its first row), and with each row slow to count (its
// condition): 停止 ends the export within a second, in its count or in its
// reads, the file that was there stays as it was, and nothing is said.
TEST_P(StopOnDisplay, StopsAnExportAndLeavesTheFile) {
  ManyRows rows(Db(), "iid");
  ASSERT_TRUE(Exposed(rows.window));
  Query& list = rows.list;
  const QString file = Folder() + QStringLiteral("/导出.xls");
  const QByteArray before = "the file before the export";
  const struct {
    const char* sql;
    const char* stoppedIn;  // what the window clicked says
  } cases[] = {
      {"select spbh, spmc, pause_a_moment() as p from many order by iid", "正在导出Excel，请稍候…"},
      {"select spbh, spmc, pause_a_moment() as p from many order by spbh desc",
       "正在导出Excel，请稍候…"},
      {"select spbh, spmc from many where pause_a_moment() is null order by iid",
       "正在统计要导出的行数，请稍候…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    {
      QFile old(file);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
      old.write(before);
    }
    list.Close();
    list.SetSQL(QString::fromUtf8(c.sql));
    list.Open();
    dialogs_.AnswerFile(file);
    shownMs_ = clickMs_ = lastRowMs_ = runMs_ = -1;
    clickedIn_.clear();
    clock_.start();
    inEachRow = [this] { ClickStopInTheRun(); };
    GridEhToXls(&list, *rows.grid);
    inEachRow = nullptr;
    runMs_ = clock_.elapsed();
    if (clicker_.joinable()) clicker_.join();

    ASSERT_GE(clickMs_, 0) << "the export ended before 停止 was clicked";
    EXPECT_EQ(clickedIn_, QString::fromUtf8(c.stoppedIn));
    EXPECT_LT(lastRowMs_ - clickMs_, 1000) << "the export read on after 停止";
    EXPECT_LT(runMs_ - clickMs_, 1000) << "the export ended long after 停止";
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("导出*")}, QDir::Files),
              QStringList{QStringLiteral("导出.xls")});
    EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs_.Opened().isEmpty());
    EXPECT_EQ(StoppableShown(), nullptr);
    std::cout << "停止 clicked " << clickMs_ << " ms into the export (" << c.sql << "); it ended "
              << runMs_ - clickMs_ << " ms after it\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Desktop, StopOnDisplay, testing::Bool(), DesktopCase);

}  // namespace
