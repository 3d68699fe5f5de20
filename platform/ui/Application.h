// The application object of the program: an error that escapes an event
// handler (a database or settings-file error) is shown to the operator as a
// message box, and the program goes on, instead of ending.
#pragma once

#include <QApplication>
#include <QIcon>

class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Before the application object is made: Simplified Chinese as the program's
// locale whatever the system's (LANG=C.UTF-8 too), so Qt's own dialogs show
// sizes, dates and captions in Chinese. The platform reads the system locale
// from the environment once, when the application object starts.
void UseChineseLocale();

// Readies the application object: its name (the executable's, so the desktop
// adds nothing to the window titles), the program icon every window carries,
// and the platform's own dialogs in Chinese.
void SetUpApplication(QApplication& app);

// Loads Qt's Simplified Chinese texts (buttons of message boxes, file, print
// and page setup dialogs) from the translations package; false when missing.
bool InstallQtTranslations(QCoreApplication& app);

// The program's icon, drawn at the usual sizes.
QIcon ProgramIcon();
