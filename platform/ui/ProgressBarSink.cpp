#include "platform/ui/ProgressBarSink.h"

#include <QProgressBar>

ProgressBarSink::ProgressBarSink(QProgressBar* bar) : bar_(bar) {}

void ProgressBarSink::Start(int total) {
  if (!bar_) return;
  // An unknown total (0) shows the busy bar.
  bar_->setRange(0, total > 0 ? total : 0);
  Show(0, true);
}

void ProgressBarSink::Step(int done) { Show(done, false); }

void ProgressBarSink::Finish() {
  if (!bar_) return;
  if (bar_->maximum() == 0) bar_->setRange(0, 1);
  Show(bar_->maximum(), true);
}

void ProgressBarSink::Show(int value, bool now) {
  if (!bar_) return;
  if (!now && sincePaint_.isValid() && sincePaint_.elapsed() < kRepaintMs) return;
  bar_->setValue(value);
  bar_->repaint();
  sincePaint_.start();
}
