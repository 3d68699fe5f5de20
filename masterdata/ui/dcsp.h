// The stock-goods picker "商品信息" of the stocktaking entry: stock rows with
// their present quantity, over the entry's hits.
#pragma once

#include "masterdata/ui/FormDialog.h"

class Query;

class DBGridEh;
class QLineEdit;
class QPushButton;

class TFormdcsp : public TFormDialog {
 public:
  // goods: the entry's hits, shown and searched again here.
  TFormdcsp(QWidget* owner, Query& goods);

  QLineEdit* Edit1;      // 请输入商品编号或名称
  QPushButton* BitBtn3;  // 查询
  QPushButton* BitBtn1;  // 确定 (6)
  QPushButton* BitBtn2;  // 取消 (7)
  DBGridEh* DBGrid1;

  void FormShow() override;
  void BitBtn3Click();
  void BitBtn1Click();
  Query& Goods() const { return goods_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Query& goods_;
};
