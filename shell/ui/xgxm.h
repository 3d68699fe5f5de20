// The name change dialog of the operators window. ModalResult 6 or 7.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormxgxm : public QDialog {
  Q_OBJECT

 public:
  enum { mrOk = 6, mrCancel = 7 };

  explicit TFormxgxm(QWidget* owner);

  QLineEdit* Edit1;      // 员工编号 (read-only)
  QLineEdit* Edit2;      // 员工姓名
  QPushButton* BitBtn1;  // 确定
  QPushButton* BitBtn2;  // 取消

  void BitBtn1Click();
  void BitBtn2Click();
};
