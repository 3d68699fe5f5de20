// The opening-stock dialog "期初库存管理": a goods item's opening quantity and
// its current quantity, set outright.
#pragma once

#include "masterdata/ui/FormDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormqckcgl : public TFormDialog {
 public:
  explicit TFormqckcgl(QWidget* owner);

  QLineEdit* Edit1;      // 商品编号
  QLineEdit* Edit2;      // 商品名称
  QLineEdit* Edit3;      // 规格
  QLineEdit* Edit4;      // 单位
  QLineEdit* Edit9;      // 期初数量
  QLineEdit* Edit5;      // 库存数量
  QPushButton* BitBtn1;  // 保存
  QPushButton* BitBtn2;  // 返回
  QPushButton* ini;      // hidden: empties the fields

  void iniClick();
  void Edit5Enter();
  void BitBtn1Click();

  // True once a save wrote the stock row.
  bool Saved() const { return saved_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool saved_ = false;
};
