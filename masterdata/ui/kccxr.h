// The stock window "库存管理": every goods item's stock with its value and live
// status, totals, and the doors to stocktaking, opening stock and limits.
#pragma once

#include <memory>

#include "platform/db/Query.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class FocusButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusPanels;
class WindowReads;

class TFormkccxr : public TMdiChild<TFormkccxr> {
 public:
  TFormkccxr();

  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLineEdit* Edit41;      // 商品编号或名称或规格
  QPushButton* BitBtn1;   // >>>
  QPushButton* BitBtn38;  // 查询
  QPushButton* BitBtn39;  // 导出到Excel
  QPushButton* BitBtn51;  // 仓库盘点
  QPushButton* BitBtn2;   // 修改期初库存
  QPushButton* BitBtn73;  // 库存上限下限设置
  DBGridEh* dbgrid1;
  StatusPanels* sb1;  // "总数量", total quantity, "总金额", total value

  void FormShow() override;
  void FormClose() override;

  void BitBtn38Click();
  void dbgrid1CellClick();
  void BitBtn1Click();
  void BitBtn39Click();
  void BitBtn51Click();
  void BitBtn2Click();
  void BitBtn73Click();

  // The listed stock rows, the window's own.
  Query& List() const { return *list_; }

 private:
  // Runs the stock list and its totals for a filter text.
  void OpenStock(const QString& filter);

  FocusButton* searchButton_;
  QString queriedFilter_;  // the filter of the list shown
  std::unique_ptr<Query> list_, totals_;
  WindowReads* reads_ = nullptr;
};
