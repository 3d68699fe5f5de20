// Every message box, question, modal run, file or folder choice and shell
// open goes through this one service, so tests can script and record them.
#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class Dialogs {
 public:
  enum class Icon { None, Information, Warning, Error, Question };
  enum class Answer { Yes, No, Cancel };

  virtual ~Dialogs() = default;

  // A message box with an OK button.
  virtual void Message(const QString& caption, const QString& text, Icon icon) = 0;
  // A Yes/No box; true for Yes. Enter answers Yes when yesByDefault, else No.
  virtual bool Question(const QString& caption, const QString& text, bool yesByDefault) = 0;
  // A Yes/No/Cancel box, as on leaving unsaved work (save, discard, stay).
  // Enter answers Yes, Escape Cancel. A service without it asks Yes/No.
  virtual Answer QuestionOrCancel(const QString& caption, const QString& text) {
    return Question(caption, text, true) ? Answer::Yes : Answer::No;
  }
  // Runs a modal dialog and returns its result code.
  virtual int Exec(QDialog* dialog) = 0;
  // File and folder choices; an empty text when cancelled.
  virtual QString OpenFile(const QString& caption, const QString& directory,
                           const QString& filter) = 0;
  virtual QString SaveFile(const QString& caption, const QString& directory,
                           const QString& filter) = 0;
  virtual QString ChooseFolder(const QString& caption, const QString& directory) = 0;
  // A text typed into an input box; false when cancelled.
  virtual bool InputText(const QString& caption, const QString& label, QString& value) = 0;
  // Opens a file or folder with the desktop (a folder in the file manager).
  virtual void ShellOpen(const QString& path) = 0;

  // The installed service (the Qt one unless a test installed its own).
  static Dialogs& Get();
  // Installs a service; the caller keeps ownership. nullptr restores the Qt one.
  static void Install(Dialogs* dialogs);
};

// The application title, the caption of plain message boxes.
QString AppTitle();
// A plain message box captioned with the application title.
void ShowMessage(const QString& text);
// A message box with its own caption and icon.
void ShowBox(const QString& text, const QString& caption,
             Dialogs::Icon icon = Dialogs::Icon::Information);
// A Yes/No question captioned "询问" by default; Enter answers No (deletes,
// overwrites, closing with unsaved work).
bool AskYesNo(const QString& text, const QString& caption = QStringLiteral("询问"));
// The same where Yes goes on with what the user asked for (saving, updating):
// Enter answers Yes.
bool AskToConfirm(const QString& text, const QString& caption = QStringLiteral("询问"));
// Whether to save unsaved work on leaving it: Yes saves, No leaves it unsaved,
// Cancel stays.
Dialogs::Answer AskToSave(const QString& text, const QString& caption = QStringLiteral("询问"));

// The Qt implementation used by the program.
class QtDialogs : public Dialogs {
 public:
  void Message(const QString& caption, const QString& text, Icon icon) override;
  bool Question(const QString& caption, const QString& text, bool yesByDefault) override;
  Answer QuestionOrCancel(const QString& caption, const QString& text) override;
  int Exec(QDialog* dialog) override;
  QString OpenFile(const QString& caption, const QString& directory,
                   const QString& filter) override;
  QString SaveFile(const QString& caption, const QString& directory,
                   const QString& filter) override;
  QString ChooseFolder(const QString& caption, const QString& directory) override;
  bool InputText(const QString& caption, const QString& label, QString& value) override;
  void ShellOpen(const QString& path) override;
};
