// The salesman editor "编辑业务员": saves by name, a new one or a change.
#pragma once

#include "masterdata/ui/FormDialog.h"

class QLineEdit;
class QPushButton;

class TFormxzywy : public TFormDialog {
 public:
  explicit TFormxzywy(QWidget* owner);

  QLineEdit* Edit1;      // 姓名
  QLineEdit* Edit2;      // 联系电话
  QLineEdit* Edit3;      // 身份证号
  QLineEdit* Edit4;      // 住址
  QPushButton* BitBtn1;  // 保存
  QPushButton* BitBtn2;  // 返回
  QPushButton* ini;      // hidden: empties the fields

  void iniClick();
  void BitBtn1Click();
};
