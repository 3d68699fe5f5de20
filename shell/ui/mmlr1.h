// The password change dialog: old password, new password and its
// confirmation. Confirming sets OldPasswordInput and NewPasswordInput.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class Tmmlr1_fm : public QDialog {
  Q_OBJECT

 public:
  explicit Tmmlr1_fm(QWidget* owner);

  QLineEdit* Edit1;      // old password
  QLineEdit* Edit2;      // new password
  QLineEdit* Edit3;      // confirmation
  QPushButton* BitBtn1;  // 确定
  QPushButton* BitBtn2;  // 退出 (Esc)

  void Edit1KeyPress();  // Enter
  void Edit2KeyPress();
  void Edit3KeyPress();
  void BitBtn1Click();
  void N1Click();  // context menu 退出
};
