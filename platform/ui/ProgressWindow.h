// A small window over a long run the user waits for: a line that says what
// runs and a bar under it; a run of several parts names the part its bar
// counts on a line between them (the bar starts again for each part); a run
// with no count shows a busy bar, a block going to and fro with no number. It
// has no close button and takes no close: the run ends it. It takes no keys
// and never the focus; while it is shown the program's other windows take no
// input (the run's paints hold it for them, KeepPainted.h), and one with a
// 停止 takes its own mouse input throughout. It stands over the window worked
// in, and over a modal dialog that runs the run, which would otherwise block
// its 停止.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/db/Progress.h"

class ProgressBarSink;
class QLabel;
class QProgressBar;
class QPushButton;

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWindow(const QString& text, QWidget* parent = nullptr);
  ~ProgressWindow() override;

  QLabel* Label1;
  QLabel* StageLabel;  // hidden until a part is named
  QProgressBar* ProgressBar1;

  // A sink for the window: its bar, and the parts named over it.
  ProgressSink& Progress();

  // How many are on the screen now.
  static int ShownNow();

  // The window that was active when it came up, the one the user works in;
  // it is active again once this one goes.
  QWidget* WorkedIn() const { return workedIn_; }

  // A 停止 button under the bar that calls stop when clicked.
  void OfferStop(std::function<void()> stop);
  // Whether it has one: its mouse input passes during the run's waits.
  bool TakesInput() const { return stop_ != nullptr; }
  // The run was stopped and what it wrote is being taken back: the window
  // says so over a busy bar, without 停止, painted before this returns.
  void SayUndoing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<ProgressBarSink> sink_;
  bool counted_ = false;  // among those shown
  QPointer<QWidget> workedIn_;
  QPushButton* stop_ = nullptr;
};

// What a stoppable run's sink throws from Step once the user pressed 停止.
struct RunStopped {};

// Whether a run's window offers 停止, and what a stop leaves: a read or a run
// of whole steps just ends; a write in one transaction is taken back.
enum class StopButton { None, Ends, TakesBack };

// The progress of a run on the UI thread that is mostly quick (an export):
// nothing for a moment, then a ProgressWindow with text over its bar, on the
// screen and painted before the run goes on, its bar and text painted as
// they move until the sink ends. A stoppable run's window has a 停止 button,
// which its next Step answers by throwing RunStopped: the window goes at
// once, or, where the run's transaction is taken back, says so until the
// sink ends.
class ProgressAfterAMoment final : public ProgressSink {
 public:
  explicit ProgressAfterAMoment(QString text, StopButton stop = StopButton::None);
  ~ProgressAfterAMoment() override;

  void Stage(const QString& name) override;
  void Start(int total) override;
  void Step(int done) override;
  void Finish() override;

  // Whether the window has come up.
  bool Shown() const { return window_ != nullptr; }
  static constexpr int kMomentMs = 400;

 private:
  QString text_;
  QString stage_;  // the part under way, named on the window once it is up
  StopButton stop_;
  bool stopped_ = false;
  int total_ = 0;
  QElapsedTimer since_;  // the run's start, then the last paint
  std::unique_ptr<ProgressWindow> window_;
};
