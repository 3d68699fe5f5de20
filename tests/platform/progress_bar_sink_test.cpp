// The progress bar adapter: the bar follows the run, painted at most every 30 ms.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

#include "platform/ui/ProgressBarSink.h"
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

}  // namespace
