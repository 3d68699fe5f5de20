// The login window: checks a user code and password against the operators,
// fills the current-operator state, enables the menu items the operator's
// rights name and shows the operator in the main window's status bar.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTimer;
class TFormmain;

class Tloginfm : public QDialog {
  Q_OBJECT

 public:
  // The factory password of the delivered administrator row.
  static const QString kFactoryPassword;

  explicit Tloginfm(TFormmain* owner);

  QLineEdit* Edit1;            // user code
  QLineEdit* Edit2;            // password
  QLabel* lts;                 // the hint with the factory login
  QPushButton* spSkinButton3;  // 登录
  QPushButton* spSkinButton1;  // 退出
  QPushButton* BitBtn1;        // hidden 登陆
  QPushButton* BitBtn2;        // hidden 退出
  QTimer* Timer1;

  void FormShow();
  void Timer1Timer();
  void Edit1KeyPress();  // Enter
  void Edit2KeyPress();  // Enter
  void BitBtn1Click();   // the login check
  void BitBtn2Click();   // 退出
  void spSkinButton3Click();
  void spSkinButton1Click();
  // Enables the menu items that the operator's rights rows name.
  void ApplyRights();
  static void ApplyRights(QMenuBar* menu, const QString& userCode);

 private:
  TFormmain* main_;
};
