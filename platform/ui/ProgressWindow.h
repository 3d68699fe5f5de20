// A small window over a long run the user waits for: a line that says what
// runs and a bar under it; a run of several parts names the part its bar
// counts on a line between them (the bar starts again for each part). It has
// no close button and takes no close: the run ends it. While it is shown the
// program's other windows take no input.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/db/Progress.h"

class ProgressBarSink;
class QLabel;
class QProgressBar;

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<ProgressBarSink> sink_;
};
