/*
 * Answers the program's dialogs from queues that a test fills beforehand, and keeps the message
 * and question boxes for checking afterwards. Each answer is used once, in order; a dialog with no
 * answer left fails the test and returns a refusal or empty value, so the run goes on instead of
 * blocking.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>

QStringList ScriptedDialogs::Texts() const {
  QStringList texts;
  for (const Box& b : boxes_) texts << b.text;
  return texts;
}

void ScriptedDialogs::Message(const QString& caption, const QString& text, Icon icon) {
  boxes_.push_back({QStringLiteral("message"), caption, text, icon});
}

bool ScriptedDialogs::Question(const QString& caption, const QString& text, bool yesByDefault) {
  // Recorded before the queue is checked, so Texts() shows an unexpected question too.
  boxes_.push_back({QStringLiteral("question"), caption, text, Icon::Question, yesByDefault});
  if (questions_.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return false;
  }
  const bool answer = questions_.front();
  questions_.pop_front();
  return answer;
}

Dialogs::Answer ScriptedDialogs::QuestionOrCancel(const QString& caption, const QString& text) {
  // Without a three-way answer the yes/no queue serves, and Question records the box, so it is not
  // recorded twice.
  if (threeWay_.empty()) return Question(caption, text, true) ? Answer::Yes : Answer::No;
  boxes_.push_back({QStringLiteral("question"), caption, text, Icon::Question, true});
  const Answer answer = threeWay_.front();
  threeWay_.pop_front();
  return answer;
}

int ScriptedDialogs::Exec(QDialog* dialog) {
  if (execs_.empty()) {
    ADD_FAILURE() << "unexpected modal dialog: " << dialog->metaObject()->className();
    return QDialog::Rejected;
  }
  auto script = std::move(execs_.front());
  // Taken off the queue before it runs, so a script that opens another dialog gets the next entry.
  execs_.pop_front();
  const int result = script(dialog);
  // The dialog's own exec() is not run here, so its result has to be set by hand.
  dialog->setResult(result);
  return result;
}

// Opening, saving and choosing a folder share this one queue, so paths must be queued in the order
// the program asks.
QString ScriptedDialogs::NextFile(const QString& caption) {
  if (files_.empty()) {
    ADD_FAILURE() << "unexpected file choice: " << caption.toStdString();
    return {};
  }
  QString path = files_.front();
  files_.pop_front();
  return path;
}

QString ScriptedDialogs::OpenFile(const QString& caption, const QString&, const QString&) {
  return NextFile(caption);
}

QString ScriptedDialogs::SaveFile(const QString& caption, const QString&, const QString&) {
  return NextFile(caption);
}

QString ScriptedDialogs::ChooseFolder(const QString& caption, const QString&) {
  return NextFile(caption);
}

bool ScriptedDialogs::InputText(const QString& caption, const QString&, QString& value) {
  if (inputs_.empty()) {
    ADD_FAILURE() << "unexpected input box: " << caption.toStdString();
    return false;
  }
  auto answer = inputs_.front();
  inputs_.pop_front();
  // An entry without a value plays a cancelled box: value stays as the caller set it.
  if (!answer) return false;
  value = *answer;
  return true;
}

void ScriptedDialogs::AnswerPrintDialog(const QString& pdf) {
  // The path is captured by value because the script runs later, when the dialog opens.
  OnExec([pdf](QDialog* d) {
    auto* dialog = qobject_cast<QPrintDialog*>(d);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return int(QDialog::Rejected);
    dialog->printer()->setOutputFileName(pdf);
    return int(QDialog::Accepted);
  });
}
