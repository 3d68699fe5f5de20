// The application object of the program: an error that escapes an event
// handler (a database or settings-file error) is shown to the operator as a
// message box, and the program goes on, instead of ending.
#pragma once

#include <QApplication>

class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};
