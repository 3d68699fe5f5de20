// What the user clicks and types while the UI thread waits with its windows
// painted (全选, an export's save with its closing box, Ctrl+End right after
// 查询 while the list is counted, a long summary's 统计):
// a click on a row and two Down keys, given as the window system gives them
// (the click to the window under the pointer, the keys to the window with the
// focus), reach the list after the wait, whole and in order: the current row
// ends two below the clicked one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <thread>

#include "documents/ui/DocListForm.h"
#include "platform/db/Connection.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/KeepPainted.h"
#include "queries/ui/sphzcx.h"
#include "salesorders/ui/ddztcx.h"
#include "salesorders/ui/xsddgl.h"
#include "shell/Global.h"
#include "support/DeferredCounts.h"
#include "support/DocFixture.h"

namespace {

constexpr int kOrders = 3000;

// The viewport's point in the middle of a row, in its window's coordinates.
QPoint RowPoint(DBGridEh& grid, int row) {
  const QRect cell = grid.visualRect(grid.model()->index(row, 1));
  return grid.viewport()->mapTo(grid.window(), cell.center());
}

// A click at a point of the grid's window, then Down twice, queued as the
// window system queues them.
void GiveClickAndTwoDowns(DBGridEh& grid, QPoint at) {
  QWidget* window = grid.window();
  QWindow* handle = window->windowHandle();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(
        handle, new QMouseEvent(type, at, window->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
  QWindow* focus = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : handle;
  for (int i = 0; i < 2; ++i)
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(focus, new QKeyEvent(type, Qt::Key_Down, Qt::NoModifier));
}

// Calls give once on the UI thread's wait, afterMs into it; each look at the
// wait takes slowMs more, so a run of statements lasts.
class DuringTheWait {
 public:
  DuringTheWait(int afterMs, std::function<void()> give, int slowMs = 0)
      : before_(Connection::WhileWaiting) {
    since_.start();
    Connection::WhileWaiting = [this, afterMs, give = std::move(give), slowMs] {
      if (QThread::currentThread() == qApp->thread()) {
        if (slowMs > 0) QThread::msleep(slowMs);
        if (!given_ && since_.elapsed() >= afterMs) {
          given_ = true;
          give();
        }
      }
      if (before_) before_();
    };
  }
  ~DuringTheWait() { Connection::WhileWaiting = before_; }
  DuringTheWait(const DuringTheWait&) = delete;
  DuringTheWait& operator=(const DuringTheWait&) = delete;

  bool Given() const { return given_; }
  qint64 Elapsed() const { return since_.elapsed(); }

 private:
  std::function<void()> before_;
  QElapsedTimer since_;
  bool given_ = false;
};

// The service's boxes as a user sees them: each a real modal box with its own
// event loop, closed after a moment; the rest scripted.
class RealBoxes : public ScriptedDialogs {
 public:
  void Message(const QString& caption, const QString& text, Icon icon) override {
    ScriptedDialogs::Message(caption, text, icon);
    QTimer::singleShot(150, [] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(0);
    });
    real_.Message(caption, text, icon);
  }

 private:
  QtDialogs real_;
};

void Pause(sqlite3_context* context, int, sqlite3_value**) {
  std::this_thread::sleep_for(std::chrono::microseconds(400));
  sqlite3_result_null(context);
}

class InputDuringWaitTest : public DocFixture {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    AppGlobal->str_savedy = QStringLiteral("否");
    AddOrder({"DD0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 1});
    AddOrderCopies("DD0001", kOrders);
    KeepWindowsPainted();
  }
  void TearDown() override {
    Connection::WhileWaiting = nullptr;
    DocFixture::TearDown();
  }

  static void ShowActive(QWidget& window, QWidget* focus) {
    window.setGeometry(0, 0, 800, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &window; }, 3000));
    focus->setFocus();
  }

  // Whether the grid shows rows 0 to last whole.
  static bool Shows(DBGridEh& grid, int last) {
    return grid.viewport()->rect().contains(grid.visualRect(grid.model()->index(last, 1)));
  }

  // The current row once the event loop has handed on what was held.
  static int RowAfter(DBGridEh& grid, int expected) {
    WaitUntil([&] { return grid.currentIndex().row() == expected; }, 3000);
    return grid.currentIndex().row();
  }
};

TEST_F(InputDuringWaitTest, TickAll) {
  sqlite3_create_function(Db().Handle(), "pause_a_moment", 0, SQLITE_UTF8, nullptr, Pause, nullptr,
                          nullptr);
  Db().Execute(
      "create temp trigger slow_tick after update of sfxz on dd_hzb "
      "begin select pause_a_moment(); end");
  TFormddztcx batch;
  batch.FormShow();
  ShowActive(batch, batch.cb1);
  DBGridEh& grid = *batch.dbgrid3;
  ASSERT_TRUE(Shows(grid, 7));
  const QPoint row5 = RowPoint(grid, 5);
  {
    const DuringTheWait during(600, [&] { GiveClickAndTwoDowns(grid, row5); });
    batch.cb1->click();  // 全选
    ASSERT_TRUE(during.Given());
    ASSERT_GT(during.Elapsed(), 900) << "the run was too short to tell";
  }
  EXPECT_EQ(RowAfter(grid, 7), 7);
  EXPECT_EQ(grid.window()->focusWidget(), &grid);
  EXPECT_TRUE(batch.cb1->isChecked());
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where sfxz=1").toInt(), kOrders);
}

TEST_F(InputDuringWaitTest, ExportsSaveWithItsBox) {
  RealBoxes boxes;
  Dialogs::Install(&boxes);
  const auto scripted = qScopeGuard([&] { Dialogs::Install(&dialogs_); });
  QTemporaryDir dir;
  boxes.AnswerFile(dir.filePath("orders.xls"));
  TFormxsddgl list;
  list.FormShow();
  ShowActive(list, list.spSkinButton3);
  DBGridEh& grid = *list.dbgrid3;
  ASSERT_TRUE(Shows(grid, 5));
  const QPoint row3 = RowPoint(grid, 3);
  {
    const DuringTheWait during(
        700, [&] { GiveClickAndTwoDowns(grid, row3); }, 8);
    list.spSkinButton3Click();  // 导出Excel
    ASSERT_TRUE(during.Given());
  }
  EXPECT_EQ(boxes.LastText(), "数据导出完毕！");
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("orders.xls")));
  EXPECT_EQ(RowAfter(grid, 5), 5);
  EXPECT_EQ(grid.window()->focusWidget(), &grid);
}

// Ctrl+End right after 查询 waits for the list's count; 统计 again in a
// summary of thousands of goods waits for its first rows. The click lands on
// the row shown under the pointer once the list stands as the action left it.
TEST_F(InputDuringWaitTest, EndAfterTheQueryAndASummarysCount) {
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
      "insert into dd_ckmxb(xsdh,khbh,khmc,spbh,spmc,sl,dj,je,drq) "
      "select 'CK'||i, '80001', '北京', printf('G%05d', i), '螺丝', 1, 2, 2, date('now','-1 day') "
      "from n");
  const EveryCountDeferred deferred;
  TFormxsddgl list;
  TFormsphzcx summary;
  const auto end = [](DBGridEh& grid) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &key);
  };
  struct Case {
    QWidget* window;
    DBGridEh* grid;
    QWidget* focus;  // where the action leaves it
    std::function<void()> action;
    int slowMs;  // each thousand steps of its statements
  };
  for (const Case& c :
       {Case{&list, list.dbgrid3, list.dbgrid3, [&] { end(*list.dbgrid3); }, 300},
        Case{&summary, summary.dbgrid3, summary.BitBtn1, [&] { summary.BitBtn1Click(); }, 400}}) {
    SCOPED_TRACE(c.window->metaObject()->className());
    if (c.window == &list) {
      list.FormShow();
      list.spSkinButton5Click();  // 查询
    } else {
      summary.FormShow();
      summary.BitBtn1Click();  // 统计
    }
    ShowActive(*c.window, c.focus);
    DBGridEh& grid = *c.grid;
    ASSERT_TRUE(Shows(grid, 6));
    const QPoint row4 = RowPoint(grid, 4);
    const QPoint at = grid.viewport()->mapFrom(c.window, row4);
    {
      const DuringTheWait during(
          1200, [&] { GiveClickAndTwoDowns(grid, row4); }, c.slowMs);
      c.action();
      ASSERT_TRUE(during.Given()) << "the action ended before the input came";
    }
    const int clicked = grid.indexAt(at).row();
    ASSERT_GE(clicked, 0);
    EXPECT_EQ(RowAfter(grid, clicked + 2), clicked + 2);
    EXPECT_EQ(grid.window()->focusWidget(), &grid);
    if (c.window == &list) EXPECT_GT(clicked, 100);  // the list stands at its end
    c.window->hide();
  }
}

}  // namespace
