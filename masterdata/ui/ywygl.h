// The salesman list "业务员管理": search by name or phone, new, change, delete
// and export.
#pragma once

#include <memory>

#include "platform/db/Query.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class QLineEdit;
class QPushButton;
class WindowReads;

class TFormywygl : public TMdiChild<TFormywygl> {
 public:
  TFormywygl();

  QLineEdit* Edit1;      // 姓名或电话
  QPushButton* BitBtn1;  // 查询
  QPushButton* BitBtn2;  // 新增
  QPushButton* BitBtn3;  // 修改
  QPushButton* BitBtn4;  // 删除
  QPushButton* BitBtn5;  // 导出Excel
  QPushButton* BitBtn6;  // 返回
  DBGridEh* dbgrid3;

  void FormShow() override;
  void FormClose() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();

  // The listed salesmen, the window's own.
  Query& List() const { return *list_; }

 private:
  bool ListEmpty() const { return !List().Active() || List().IsEmpty(); }

  std::unique_ptr<Query> list_;
  WindowReads* reads_ = nullptr;
};
