// The windows while the UI thread runs a long statement: the wait cursor
// after a moment, a window saying what is done after about a second, paints
// meanwhile and nothing else (no timer, no worker's result, no statement).
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <thread>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PaintBreak.h"
#include "platform/ui/KeepPainted.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "support/OtherProgram.h"

namespace {

struct Seen {
  qint64 ms;
  bool cursor;
  int windows;
  bool timerFired;
  int paints;
};

// What the statement sees of the program at each of its rows.
struct Watching {
  QElapsedTimer since;
  std::vector<Seen> seen;
  const bool* timerFired;
  const int* paints;
};

void Look(sqlite3_context* context, int, sqlite3_value**) {
  auto& w = *static_cast<Watching*>(sqlite3_user_data(context));
  std::this_thread::sleep_for(std::chrono::microseconds(150));
  w.seen.push_back({w.since.elapsed(), WaitCursor::Shown(), ProgressWindow::ShownNow(),
                    *w.timerFired, *w.paints});
  sqlite3_result_int(context, 1);
}

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class KeepPaintedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    conn_.Create(dir_.filePath("paint.db"));
    KeepWindowsPainted();
  }
  void TearDown() override { Connection::WhileWaiting = nullptr; }

  QTemporaryDir dir_;
  Connection conn_;
};

TEST_F(KeepPaintedTest, ALongStatementShowsItsWaitAndPaintsButRunsNoTimer) {
  QLabel shown(QStringLiteral("列表"));
  shown.show();
  QApplication::processEvents();
  PaintCounter counter;
  shown.installEventFilter(&counter);
  bool fired = false;
  QTimer::singleShot(1, [&] { fired = true; });
  Watching watching{{}, {}, &fired, &counter.paints};
  sqlite3_create_function(conn_.Handle(), "look", 0, SQLITE_UTF8, &watching, Look, nullptr,
                          nullptr);
  // The statement runs in an event the program handles, as a click's does: a
  // busy machine's pause between two of its steps is no end of the wait.
  std::optional<BusyEvent> click(std::in_place, false);
  watching.since.start();
  // A window asks to be painted again half-way, as one uncovered would.
  bool repaintAsked = false;
  const auto ask = [&] {
    if (!repaintAsked && watching.since.elapsed() > 600) {
      repaintAsked = true;
      shown.update();
    }
    return false;
  };
  {
    const Connection::StepWatch watch(conn_, ask);
    conn_.Scalar(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
        "select sum(look()) from n");
  }
  ASSERT_GT(watching.since.elapsed(), 1300) << "the statement ran too short to tell";
  const auto at = [&](qint64 ms) {
    for (const Seen& s : watching.seen)
      if (s.ms >= ms) return s;
    return watching.seen.back();
  };
  EXPECT_FALSE(at(0).cursor);
  EXPECT_TRUE(at(500).cursor);
  EXPECT_EQ(at(800).windows, 0);
  EXPECT_EQ(at(1250).windows, 1);
  EXPECT_GT(watching.seen.back().paints, at(600).paints) << "nothing was painted meanwhile";
  EXPECT_FALSE(watching.seen.back().timerFired);
  // The window says what is done.
  bool saying = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible())
      saying = p->Label1->text() == QStringLiteral("正在读取数据，请稍候…");
  EXPECT_TRUE(saying);

  // Once the event is handled the wait is over and the timer fires.
  click.reset();
  QApplication::processEvents();
  EXPECT_TRUE(fired);
  EXPECT_FALSE(WaitCursor::Shown());
  EXPECT_EQ(ProgressWindow::ShownNow(), 0);
}

// A wait for another program's lock past a second: its window shows a busy
// bar, no number on it, that moves as the wait goes on, and says on its
// second line that another program holds the database.
TEST_F(KeepPaintedTest, AWaitForAnotherProgramShowsABusyBarAndWhatItWaitsFor) {
  conn_.Execute("create table t(x)");
  struct Sample {
    QString text;
    int maximum;
    QString stage;
    QImage bar;
  };
  std::vector<Sample> samples;
  QElapsedTimer sinceSample;
  const auto look = Connection::WhileWaiting;
  Connection::WhileWaiting = [&] {
    look();
    if (sinceSample.isValid() && sinceSample.elapsed() < 150) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible()) {
        samples.push_back({p->ProgressBar1->text(), p->ProgressBar1->maximum(),
                           p->StageLabel->isHidden() ? QString() : p->StageLabel->text(),
                           p->ProgressBar1->grab().toImage()});
        sinceSample.start();
      }
  };
  {
    const ProgramsBusyLimit fiveSeconds;  // the window's second and more
    const BusyEvent click(false);         // the wait of one event, as a click's
    const OtherProgram holder(dir_.filePath("paint.db"), OtherProgram::Hold::Exclusive,
                              std::chrono::seconds(30));
    EXPECT_THROW(conn_.Scalar("select count(*) from t"), DbError);
  }
  ASSERT_GE(samples.size(), 5u) << "no window came up while the wait lasted";
  int moves = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_TRUE(samples[i].text.isEmpty()) << samples[i].text.toStdString();
    EXPECT_EQ(samples[i].maximum, 0);
    EXPECT_EQ(samples[i].stage, QStringLiteral("数据库正被另一个程序使用，正在等它放开…"));
    if (i > 0 && samples[i].bar != samples[i - 1].bar) ++moves;
  }
  EXPECT_GE(moves, static_cast<int>(samples.size()) / 2);
  QApplication::processEvents();
  EXPECT_EQ(ProgressWindow::ShownNow(), 0);
}

// Within a break no statement starts, and what a worker hands over waits for
// its end, in order.
TEST_F(KeepPaintedTest, APaintBreakHoldsWorkersResultsAndRefusesStatements) {
  QObject receiver;
  std::vector<int> got;
  {
    const PaintBreak paintOnly;
    EXPECT_TRUE(PaintBreak::Now());
    std::thread worker([&] {
      EXPECT_FALSE(PaintBreak::Now());
      PaintBreak::Post(&receiver, [&] { got.push_back(1); });
    });
    worker.join();
    PaintBreak::Post(&receiver, [&] { got.push_back(2); });
    QApplication::processEvents();
    EXPECT_TRUE(got.empty());
    EXPECT_THROW(conn_.Scalar("select 1"), DbError);
    // Handed over as the break ends, not looked at yet: it comes after those
    // the break held, as a run's end comes after its last report.
    PaintBreak::Post(&receiver, [&] { got.push_back(3); });
  }
  EXPECT_EQ(conn_.Scalar("select 1").toInt(), 1);
  QApplication::processEvents();
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

// A progress window that can be stopped takes input during every paint of
// the run; what the user meant for another window meanwhile (Ctrl+End in a
// list, a click) reaches it after the wait, in order, and is never lost.
TEST_F(KeepPaintedTest, InputForAnotherWindowDuringAPaintWaitsAndIsDelivered) {
  struct Keys : QWidget {
    std::vector<int> got;
    void keyPressEvent(QKeyEvent* e) override { got.push_back(e->key()); }
    void mousePressEvent(QMouseEvent*) override { got.push_back(-1); }
  };
  ProgressWindow stoppable(QStringLiteral("正在变更状态，请稍候…"));
  bool stopped = false;
  stoppable.OfferStop([&] { stopped = true; });
  Keys list;
  std::vector<int> stopper;
  struct Stop : QWidget {
    std::vector<int>* got;
    void keyPressEvent(QKeyEvent* e) override { got->push_back(e->key()); }
  } stop;
  stop.got = &stopper;
  stop.setParent(&stoppable);
  QCoreApplication::postEvent(&list,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier));
  QCoreApplication::postEvent(&stop,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(
      &list, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(&list,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier));
  auto* button = stoppable.findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(
        button, new QMouseEvent(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
  PaintPending();
  EXPECT_TRUE(stopper.empty());  // a key is the window worked in's, held with the rest
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(list.got.empty());
  PaintPending();  // a second break holds them still
  EXPECT_TRUE(list.got.empty());
  QApplication::processEvents();
  EXPECT_EQ(list.got, (std::vector<int>{Qt::Key_End, -1, Qt::Key_PageDown}));
}

// A close the window system asks of a window during a wait (its close
// button) is done after the wait, in order with the input given meanwhile;
// of the pointer's moves the last before the click reaches the window, so the
// click lands where the pointer was moved to.
TEST_F(KeepPaintedTest, ACloseAndInputDuringAWaitAreDoneAfterItInOrder) {
  struct Window : QWidget {
    QStringList got;
    void mouseMoveEvent(QMouseEvent* e) override {
      got << QStringLiteral("move %1").arg(e->position().x());
    }
    void mousePressEvent(QMouseEvent* e) override {
      got << QStringLiteral("press %1").arg(e->position().x());
    }
    void keyPressEvent(QKeyEvent* e) override { got << QStringLiteral("key %1").arg(e->key()); }
    void closeEvent(QCloseEvent* e) override {
      got << QStringLiteral("close");
      QWidget::closeEvent(e);
    }
  } window;
  window.setMouseTracking(true);
  window.resize(200, 100);
  window.show();
  QApplication::processEvents();
  window.got.clear();
  // As the window system gives them: to the window's handle, in order.
  QWindow* handle = window.windowHandle();
  const auto give = [handle](QEvent* event) {
    QSpontaneKeyEvent::setSpontaneous(event);
    QCoreApplication::postEvent(handle, event);
  };
  const auto mouse = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
    const QPointF at(x, 10);
    give(new QMouseEvent(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons,
                         Qt::NoModifier));
  };
  mouse(QEvent::MouseMove, 10, Qt::NoButton);
  mouse(QEvent::MouseMove, 20, Qt::NoButton);
  mouse(QEvent::MouseButtonPress, 20, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, 20, Qt::NoButton);
  give(new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  mouse(QEvent::MouseMove, 50, Qt::NoButton);  // moves the device's point the click had
  give(new QCloseEvent);
  give(new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  PaintPending();
  EXPECT_TRUE(window.got.isEmpty()) << window.got.join(", ").toStdString();
  EXPECT_TRUE(window.isVisible());
  QApplication::processEvents();
  EXPECT_EQ(window.got,
            (QStringList{"move 20", "press 20", QStringLiteral("key %1").arg(Qt::Key_Escape),
                         "move 50", "close", QStringLiteral("key %1").arg(Qt::Key_A)}));
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
