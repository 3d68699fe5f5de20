// The stock-goods picker "商品信息" of the stocktaking entry: stock rows with
// their present quantity, over the data module's qdcsp.
#pragma once

#include "masterdata/ui/FormDialog.h"

class DBGridEh;
class QLineEdit;
class QPushButton;

class TFormdcsp : public TFormDialog {
 public:
  explicit TFormdcsp(QWidget* owner);

  QLineEdit* Edit1;      // 请输入商品编号或名称
  QPushButton* BitBtn3;  // 查询
  QPushButton* BitBtn1;  // 确定 (6)
  QPushButton* BitBtn2;  // 取消 (7)
  DBGridEh* DBGrid1;

  void FormShow() override;
  void BitBtn3Click();
  void BitBtn1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
