#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {
Dialogs* installed = nullptr;

QWidget* ActiveParent() { return QApplication::activeWindow(); }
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
  return Dialogs::Get().Question(caption, text);
}

void QtDialogs::Message(const QString& caption, const QString& text, Icon icon) {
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
  box.exec();
}

bool QtDialogs::Question(const QString& caption, const QString& text) {
  return QMessageBox::question(ActiveParent(), caption, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

int QtDialogs::Exec(QDialog* dialog) { return dialog->exec(); }

QString QtDialogs::OpenFile(const QString& caption, const QString& directory,
                            const QString& filter) {
  return QFileDialog::getOpenFileName(ActiveParent(), caption, directory, filter);
}

QString QtDialogs::SaveFile(const QString& caption, const QString& directory,
                            const QString& filter) {
  return QFileDialog::getSaveFileName(ActiveParent(), caption, directory, filter);
}

QString QtDialogs::ChooseFolder(const QString& caption, const QString& directory) {
  return QFileDialog::getExistingDirectory(ActiveParent(), caption, directory);
}

bool QtDialogs::InputText(const QString& caption, const QString& label, QString& value) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(ActiveParent(), caption, label, QLineEdit::Normal, value, &ok);
  if (ok) value = text;
  return ok;
}

void QtDialogs::ShellOpen(const QString& path) {
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
  // No opener on this desktop (xdg-open from xdg-utils): say where the file is.
  ShowBox(QStringLiteral("无法打开 %1：本机没有可打开它的程序（需要 xdg-utils）。")
              .arg(QDir::toNativeSeparators(path)),
          AppTitle(), Icon::Warning);
}
