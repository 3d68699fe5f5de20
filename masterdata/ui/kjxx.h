// The limits dialog "库存上下线设置": ticks stock rows and sets their upper and
// lower limits, one row or every ticked listed row at once.
#pragma once

#include <memory>

#include "masterdata/ui/FormDialog.h"
#include "platform/db/Query.h"

class DBGridEh;
class QCheckBox;
class QLineEdit;
class QPushButton;
class WindowReads;

class TFormkjxx : public TFormDialog {
 public:
  explicit TFormkjxx(QWidget* owner);

  QLineEdit* Edit1;      // 商品编号或名称或型号
  QPushButton* BitBtn1;  // 查询
  QPushButton* BitBtn2;  // 单个设置库存上下限
  QPushButton* BitBtn3;  // 批量设置库存上下限
  QPushButton* BitBtn4;  // 返回
  QCheckBox* cb1;        // 全选
  DBGridEh* DBGrid2;

  void FormShow() override;
  void FormClose() override;
  void BitBtn1Click();
  void cb1Click();
  void BitBtn2Click();
  void BitBtn3Click();

  // The listed stock rows, the dialog's own.
  Query& List() const { return *list_; }

 private:
  // The prompt filled with the current row's limits; false when cancelled or
  // a typed limit is no number.
  bool AskLimits(double& sx, double& xx);
  bool ListEmpty() const;
  // The ticks left from before cleared, then the rows of the typed text.
  void ReadList();

  std::unique_ptr<Query> list_;
  WindowReads* reads_ = nullptr;
};
