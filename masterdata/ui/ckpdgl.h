// The stocktaking list "仓库盘点管理": records by goods and day, new counts
// and the delete that takes a count's difference back.
#pragma once

#include <memory>

#include "masterdata/ui/FormDialog.h"
#include "platform/db/Query.h"

class DBGridEh;
class QLineEdit;
class QPushButton;
class WindowReads;

class TFormckpdgl : public TFormDialog {
 public:
  explicit TFormckpdgl(QWidget* owner);

  QLineEdit* Edit1;      // 商品编号或名称
  QLineEdit* Edit2;      // 盘点日期从
  QLineEdit* Edit3;      // 到
  QPushButton* BitBtn1;  // 查询
  QPushButton* BitBtn2;  // 盘点数据新增
  QPushButton* BitBtn3;  // 删除盘点记录
  QPushButton* BitBtn7;  // 导出Excel
  QPushButton* BitBtn4;  // 返回
  DBGridEh* DBGrid2;

  void FormShow() override;
  void FormClose() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn7Click();

  // The stocktaking records listed, the dialog's own.
  Query& List() const { return *list_; }

 private:
  std::unique_ptr<Query> list_;
  WindowReads* reads_ = nullptr;
};
