// The dialog service of the tests: records every box and answers prompts
// from queues; a prompt nobody expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  struct Box {
    QString kind;  // "message" or "question"
    QString caption;
    QString text;
    Icon icon;
    bool yesByDefault = false;  // a question that Enter answers Yes
  };

  // Queues an answer for the next Yes/No question.
  void AnswerQuestion(bool yes) { questions_.push_back(yes); }
  // Queues an answer for the next Yes/No/Cancel question (without one, it
  // takes the next Yes/No answer).
  void AnswerQuestionOrCancel(Answer answer) { threeWay_.push_back(answer); }
  // Queues the path returned by the next file or folder choice ("" = cancelled).
  void AnswerFile(const QString& path) { files_.push_back(path); }
  // Queues the text of the next input box (nullopt = cancelled).
  void AnswerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
  // Queues what the next modal dialog does: it receives the dialog, may set
  // its fields and press its buttons, and returns its result code.
  void OnExec(std::function<int(QDialog*)> script) { execs_.push_back(std::move(script)); }
  // Queues the next modal dialog as the print dialog, confirmed with its
  // printer writing into the PDF file pdf (a test failure when it is another dialog).
  void AnswerPrintDialog(const QString& pdf);

  const std::vector<Box>& Boxes() const { return boxes_; }
  QStringList Texts() const;
  QString LastText() const { return boxes_.empty() ? QString() : boxes_.back().text; }
  void ClearBoxes() { boxes_.clear(); }
  const QStringList& Opened() const { return opened_; }
  // True when every queued answer was used.
  bool AllUsed() const {
    return questions_.empty() && threeWay_.empty() && files_.empty() && inputs_.empty() &&
           execs_.empty();
  }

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
  void ShellOpen(const QString& path) override { opened_ << path; }

 private:
  QString NextFile(const QString& caption);

  std::vector<Box> boxes_;
  std::deque<bool> questions_;
  std::deque<Answer> threeWay_;
  std::deque<QString> files_;
  std::deque<std::optional<QString>> inputs_;
  std::deque<std::function<int(QDialog*)>> execs_;
  QStringList opened_;
};

// Queues the next modal dialog as a document picker of type Picker and caption
// title: shown, its first listed document chosen with "选择" (7 when it is
// another dialog).
template <typename Picker>
void ChooseFirstInPicker(ScriptedDialogs& dialogs, const QString& title) {
  dialogs.OnExec([title](QDialog* d) {
    auto* picker = qobject_cast<Picker*>(d);
    EXPECT_NE(picker, nullptr);
    if (!picker) return 7;
    EXPECT_EQ(picker->windowTitle(), title);
    picker->FormShow();
    picker->BitBtn4Click();
    return picker->result();
  });
}
