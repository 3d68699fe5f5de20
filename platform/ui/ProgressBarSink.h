// A long run's progress on a window's progress bar. The run keeps the event
// loop waiting, so the bar, and with it every window waiting for a paint, is
// painted here (a paint break), at most every 30 ms, so that a
// run of many small steps spends its time on its work rather than on painting;
// the wait cursor shows while the sink lives. A run of several parts names
// each on the stage line, when the window has one.
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include "platform/db/Progress.h"
#include "platform/ui/WaitCursor.h"

class QLabel;
class QProgressBar;

class ProgressBarSink : public ProgressSink {
 public:
  explicit ProgressBarSink(QProgressBar* bar, QLabel* stage = nullptr);
  ~ProgressBarSink() override;
  ProgressBarSink(const ProgressBarSink&) = delete;
  ProgressBarSink& operator=(const ProgressBarSink&) = delete;

  // How many live now: a run whose bar says what it does.
  static int Live();

  void Stage(const QString& name) override;
  void Start(int total) override;
  void Step(int done) override;
  void Finish() override;

  static constexpr int kRepaintMs = 30;

 private:
  void Show(int value, bool now);

  WaitCursor wait_;
  QPointer<QProgressBar> bar_;
  QPointer<QLabel> stage_;
  QElapsedTimer sincePaint_;
};
