// The password entry of the operators window's save: digits only, at most 7.
// ModalResult 6 (确定) or 7 (取消).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TDialogfm : public QDialog {
  Q_OBJECT

 public:
  enum { mrOk = 6, mrCancel = 7 };

  explicit TDialogfm(QWidget* owner);

  QLabel* Label1;  // "用户代号：" + the code
  QLineEdit* Edit1;
  QPushButton* BitBtn1;  // 确定
  QPushButton* BitBtn2;  // 取消

  void Edit1KeyPress();  // Enter
  void BitBtn1Click();   // refuses an empty or non-digit password and stays open
  void BitBtn2Click();
};

// True for a password the login can take: one to seven digits.
bool IsPasswordText(const QString& text);

// The key rule of the password fields: digits, backspace and escape; anything
// else is dropped with "密码为数字，且最长为7位".
void InstallPasswordKeys(class QLineEdit* edit);
