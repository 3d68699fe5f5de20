#include "platform/ui/ProgressBarSink.h"

#include <QLabel>
#include <QProgressBar>

#include "platform/ui/KeepPainted.h"

namespace {
int live = 0;
}  // namespace

ProgressBarSink::ProgressBarSink(QProgressBar* bar, QLabel* stage) : bar_(bar), stage_(stage) {
  ++live;
}

ProgressBarSink::~ProgressBarSink() { --live; }

int ProgressBarSink::Live() { return live; }

void ProgressBarSink::Stage(const QString& name) {
  if (!stage_) return;
  stage_->setText(name);
  stage_->show();
}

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
  // A run of C++ work or of small statements gives SQLite's progress handler
  // no call: the other windows (one dragged over the list) are painted here.
  PaintPending();
  sincePaint_.start();
}
