// A small window over a long run the user waits for: a line that says what
// runs and a bar under it. It has no close button and takes no close: the
// run ends it. While it is shown the program's other windows take no input.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWindow(const QString& text, QWidget* parent = nullptr);

  QLabel* Label1;
  QProgressBar* ProgressBar1;

 protected:
  void closeEvent(QCloseEvent* event) override;
};
