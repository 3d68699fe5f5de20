// The wait box shown while the database is backed up or restored. One
// instance for the whole run.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class ProgressSink;

class Ttsfm : public QDialog {
  Q_OBJECT

 public:
  explicit Ttsfm(QWidget* owner = nullptr);

  QLabel* Label1;          // the message, blue
  QLabel* Label2;          // the stage the bar counts, under the message
  QProgressBar* Animate1;  // how far the work got; busy where it cannot tell

  // Shows the message over the bar, modal, and paints it before work starts;
  // runs work off the UI thread (RunOffThread), the bar and the stage line
  // following what work tells its sink, the window repainting and the wait
  // cursor showing meanwhile; then closes the box. Rethrows what work threw.
  void Run(const QString& message, const std::function<void(ProgressSink&)>& work);

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Enter closes it, but not while it runs
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool running_ = false;
  bool painted_ = false;
};

// Created hidden by the program block; nullptr where no program runs (tests).
extern Ttsfm* tsfm;

// Runs work under the wait box (tsfm, or a box of its own where there is none).
void RunUnderWaitBox(const QString& message, const std::function<void(ProgressSink&)>& work);

// Tests watch the wait box through a sink of their own, told on the UI thread
// every stage and step the box shows, while it shows it; nullptr stops watching.
void WatchWaitBox(ProgressSink* watcher);
