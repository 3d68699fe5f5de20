// The stocktaking entry "新增盘点管理": one counted goods item per save; the
// dialog stays open for the next.
#pragma once

#include "masterdata/ui/FormDialog.h"

class Query;

class QLineEdit;
class QPushButton;

class TFormxzpd : public TFormDialog {
 public:
  // callerList: the stocktaking list read again after each save (nullptr: none).
  explicit TFormxzpd(QWidget* owner, Query* callerList = nullptr);

  QLineEdit* Edit1;      // 商品编号
  QLineEdit* Edit2;      // 商品名称
  QLineEdit* Edit3;      // 规格
  QLineEdit* Edit4;      // 单位
  QLineEdit* Edit9;      // 库存数量
  QLineEdit* Edit10;     // 盘点库存后实数量
  QLineEdit* Edit11;     // 备注说明
  QPushButton* BitBtn3;  // 选择
  QPushButton* BitBtn1;  // 保存
  QPushButton* BitBtn2;  // 返回
  QPushButton* ini;      // hidden: empties the fields

  void iniClick();
  void BitBtn3Click();
  void BitBtn1Click();

 private:
  Query* callerList_;
};
