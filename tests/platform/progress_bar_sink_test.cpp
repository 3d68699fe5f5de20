// The progress bar adapter: the bar follows the run, painted at most every 30 ms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QWindow>
#include <optional>

#include "platform/ui/ProgressBarSink.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"

namespace {

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(ProgressBarSink, ManyQuickStepsPaintSeldomAndTheEndIsAlwaysShown) {
  QProgressBar bar;
  bar.show();
  QElapsedTimer wait;
  wait.start();
  while (!(bar.windowHandle() && bar.windowHandle()->isExposed()) && wait.elapsed() < 5000)
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  PaintCounter counter;
  bar.installEventFilter(&counter);
  ProgressBarSink sink(&bar);

  QElapsedTimer run;
  run.start();
  sink.Start(5000);
  EXPECT_EQ(bar.maximum(), 5000);
  EXPECT_EQ(bar.value(), 0);
  const int afterStart = counter.paints;
  EXPECT_GE(afterStart, 1);
  for (int i = 1; i <= 5000; ++i) sink.Step(i);
  const qint64 ms = run.elapsed();
  EXPECT_LE(counter.paints - afterStart, ms / ProgressBarSink::kRepaintMs + 1);

  // A step after a pause is shown at once.
  QThread::msleep(ProgressBarSink::kRepaintMs + 5);
  sink.Step(4000);
  EXPECT_EQ(bar.value(), 4000);

  sink.Finish();
  EXPECT_EQ(bar.value(), 5000);
}

TEST(ProgressBarSink, UnknownTotalAndAClosedBar) {
  auto* bar = new QProgressBar;
  ProgressBarSink sink(bar);
  sink.Start(0);
  EXPECT_EQ(bar->maximum(), 0);  // busy
  sink.Finish();
  EXPECT_EQ(bar->value(), bar->maximum());
  delete bar;  // the window closed during the run: the sink shows nothing more
  sink.Step(3);
  sink.Finish();
}

// A run with a progress bar (a statement or stock build) is a wait: the wait
// cursor shows while its sink lives.
TEST(ProgressBarSink, TheWaitCursorShowsWhileTheRunLasts) {
  QProgressBar bar;
  {
    ProgressBarSink sink(&bar);
    sink.Start(3);
    EXPECT_TRUE(WaitCursor::Shown());
    sink.Finish();
  }
  EXPECT_FALSE(WaitCursor::Shown());
}

// A run over in a moment shows no window; a longer one shows its window, and
// a stoppable one's 停止 ends it at its next step: a read's window goes at
// once, a write's says that what it wrote is taken back until the run ends.
TEST(ProgressAfterAMoment, AWindowOnlyAfterAMomentAndItsStopEndsTheRun) {
  const auto shownWindow = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<ProgressWindow*>(w); window && window->isVisible())
        return window;
    return static_cast<ProgressWindow*>(nullptr);
  };
  {
    ProgressAfterAMoment quick(QStringLiteral("正在导出Excel，请稍候…"));
    quick.Start(1000);
    for (int i = 1; i <= 1000; ++i) quick.Step(i);
    quick.Finish();
    EXPECT_FALSE(quick.Shown());
    EXPECT_EQ(shownWindow(), nullptr);
  }
  ProgressAfterAMoment slow(QStringLiteral("正在查找，请稍候…"), StopButton::Ends);
  slow.Stage(QStringLiteral("正在查找钩选的单据"));  // named before the window is up
  slow.Start(0);
  QElapsedTimer wait;
  wait.start();
  int step = 0;
  while (!slow.Shown() && wait.elapsed() < 5000) {
    slow.Step(++step);
    QThread::msleep(20);
  }
  ProgressWindow* window = shownWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Label1->text(), "正在查找，请稍候…");
  EXPECT_EQ(window->StageLabel->text(), "正在查找钩选的单据");
  slow.Step(++step);  // going on until the user stops it
  QPushButton* stop = window->findChild<QPushButton*>();
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->text(), "停止");
  stop->click();
  EXPECT_THROW(slow.Step(++step), RunStopped);
  EXPECT_FALSE(window->isVisible());  // gone at once

  auto change = std::make_optional<ProgressAfterAMoment>(QStringLiteral("正在变更状态，请稍候…"),
                                                         StopButton::TakesBack);
  change->Start(100);
  wait.start();
  while (!change->Shown() && wait.elapsed() < 5000) {
    change->Step(++step);
    QThread::msleep(20);
  }
  window = shownWindow();
  ASSERT_NE(window, nullptr);
  window->findChild<QPushButton*>()->click();
  EXPECT_THROW(change->Step(++step), RunStopped);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Label1->text(), "正在撤销，请稍候…");
  EXPECT_FALSE(window->findChild<QPushButton*>()->isVisible());
  EXPECT_EQ(window->ProgressBar1->maximum(), 0);  // a busy bar
  change.reset();
  EXPECT_EQ(shownWindow(), nullptr);
}

}  // namespace
