#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/ui/KeepPainted.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"

namespace {
Dialogs* installed = nullptr;

// While the user is asked: what was given during the action's wait stays
// for its windows, and the waits begun before show the normal cursor.
struct Asking {
  const InputHeldWhileAsking input;
  const WaitCursor::Paused paused;
};

// The window a box or dialog belongs to: the active one, but never a window
// over a wait (a progress window), which its run or the wait's end may close
// while the box is still open, taking the box with it.
QWidget* ActiveParent() {
  QWidget* active = QApplication::activeWindow();
  while (active && dynamic_cast<ProgressWindow*>(active))
    active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
  return active;
}

// A message box as wide as its caption (and the title bar's buttons), so the
// title bar shows the whole program name instead of eliding it.
void FitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 140;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}
}  // namespace

Dialogs& Dialogs::Get() {
  static QtDialogs qtDialogs;
  return installed ? *installed : qtDialogs;
}

void Dialogs::Install(Dialogs* dialogs) { installed = dialogs; }

QString AppTitle() { return QStringLiteral("Zenvar销售订单管理软件"); }

void ShowMessage(const QString& text) {
  Dialogs::Get().Message(AppTitle(), text, Dialogs::Icon::None);
}

void ShowBox(const QString& text, const QString& caption, Dialogs::Icon icon) {
  Dialogs::Get().Message(caption, text, icon);
}

bool AskYesNo(const QString& text, const QString& caption) {
  return Dialogs::Get().Question(caption, text, false);
}

bool AskToConfirm(const QString& text, const QString& caption) {
  return Dialogs::Get().Question(caption, text, true);
}

Dialogs::Answer AskToSave(const QString& text, const QString& caption) {
  return Dialogs::Get().QuestionOrCancel(caption, text);
}

void QtDialogs::Message(const QString& caption, const QString& text, Icon icon) {
  const Asking asking;
  QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
  switch (icon) {
    case Icon::Information:
      qtIcon = QMessageBox::Information;
      break;
    case Icon::Warning:
      qtIcon = QMessageBox::Warning;
      break;
    case Icon::Error:
      qtIcon = QMessageBox::Critical;
      break;
    case Icon::Question:
      qtIcon = QMessageBox::Question;
      break;
    case Icon::None:
      break;
  }
  QMessageBox box(qtIcon, caption, text, QMessageBox::Ok, ActiveParent());
  FitCaption(box);
  box.exec();
}

bool QtDialogs::Question(const QString& caption, const QString& text, bool yesByDefault) {
  const Asking asking;
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                  ActiveParent());
  box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
  FitCaption(box);
  return box.exec() == QMessageBox::Yes;
}

Dialogs::Answer QtDialogs::QuestionOrCancel(const QString& caption, const QString& text) {
  const Asking asking;
  QMessageBox box(QMessageBox::Question, caption, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ActiveParent());
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  FitCaption(box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

int QtDialogs::Exec(QDialog* dialog) {
  const Asking asking;
  return dialog->exec();
}

QString QtDialogs::OpenFile(const QString& caption, const QString& directory,
                            const QString& filter) {
  const Asking asking;
  return QFileDialog::getOpenFileName(ActiveParent(), caption, directory, filter);
}

QString QtDialogs::SaveFile(const QString& caption, const QString& directory,
                            const QString& filter) {
  const Asking asking;
  return QFileDialog::getSaveFileName(ActiveParent(), caption, directory, filter);
}

QString QtDialogs::ChooseFolder(const QString& caption, const QString& directory) {
  const Asking asking;
  return QFileDialog::getExistingDirectory(ActiveParent(), caption, directory);
}

bool QtDialogs::InputText(const QString& caption, const QString& label, QString& value) {
  const Asking asking;
  bool ok = false;
  const QString text =
      QInputDialog::getText(ActiveParent(), caption, label, QLineEdit::Normal, value, &ok);
  if (ok) value = text;
  return ok;
}

void QtDialogs::ShellOpen(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
    // No opener on this desktop (xdg-open from xdg-utils): say where the file is.
    ShowBox(QStringLiteral("无法打开 %1：本机没有可打开它的程序（需要 xdg-utils）。").arg(shown),
            AppTitle(), Icon::Warning);
    return;
  }
  // xdg-open runs on its own; when it ends with an error (no program for
  // this file type) the operator is told, naming the path.
  auto* run = new QProcess(qApp);
  run->setStandardOutputFile(QProcess::nullDevice());
  run->setStandardErrorFile(QProcess::nullDevice());
  auto failed = [shown] {
    ShowBox(QStringLiteral("无法打开 %1：本机没有可打开它的程序。").arg(shown), AppTitle(),
            Icon::Warning);
  };
  QObject::connect(run, &QProcess::finished, run,
                   [run, failed](int code, QProcess::ExitStatus status) {
                     run->deleteLater();
                     if (status != QProcess::NormalExit || code != 0) failed();
                   });
  QObject::connect(run, &QProcess::errorOccurred, run, [run, failed](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    run->deleteLater();
    failed();
  });
  run->start(opener, {path});
}
