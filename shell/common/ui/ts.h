// The wait box shown, not modally, while the database is backed up or
// restored. One instance for the whole run.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class Ttsfm : public QDialog {
  Q_OBJECT

 public:
  explicit Ttsfm(QWidget* owner = nullptr);

  QLabel* Label1;          // the message, blue
  QProgressBar* Animate1;  // runs while the box waits

  // Shows the message with the animation running and paints it at once.
  void Start(const QString& message);
  // Stops the animation and closes the box.
  void Stop();

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Enter closes it
};

// Created hidden by the program block; nullptr where no program runs (tests).
extern Ttsfm* tsfm;
