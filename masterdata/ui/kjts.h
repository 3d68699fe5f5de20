// The value prompt "提示" of the limits dialog: an upper and a lower limit.
#pragma once

#include "masterdata/ui/FormDialog.h"

class QLineEdit;
class QPushButton;

class TFormkjts : public TFormDialog {
 public:
  explicit TFormkjts(QWidget* owner);

  QLineEdit* Edit1;      // 库存上限
  QLineEdit* Edit2;      // 库存下限
  QPushButton* BitBtn1;  // 确定 (6)
  QPushButton* BitBtn2;  // 取消 (7)
};
