// The per-goods in/out detail "单个商品进货出库明细查询": the goods list with
// its search, and the chosen goods item's inbound and outbound lines of a
// period on two tabs with their totals and exports.
#pragma once

#include "platform/db/Query.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class FollowingTotals;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class StatusPanels;
class TDateEdit;
class WindowReads;
struct QueryPeriod;

class TFormspjxcmx : public TMdiChild<TFormspjxcmx> {
 public:
  TFormspjxcmx();

  QPushButton* BitBtn1;  // 查询
  QPushButton* BitBtn2;  // 导出进货明细Excel
  QPushButton* BitBtn6;  // 导出出库明细Excel
  QPushButton* BitBtn3;  // 返回
  QGroupBox* GroupBox1;  // 统计条件
  QLineEdit* Edit1;      // 商品编号或名称
  TDateEdit* Edit2;      // 日期从 (its ">>>" is BitBtn4)
  TDateEdit* Edit3;      // 到 (its ">>>" is BitBtn5)
  QLabel* Label4;
  QLabel* Label5;
  QGroupBox* GroupBox2;  // 商品信息
  DBGridEh* dbgrid3;     // the goods
  QMenu* PopupMenu1;     // its right-button menu
  QAction* N1;           // 商品信息查询
  QTabWidget* pgg1;
  DBGridEh* DBGrid2;  // 进货明细
  StatusPanels* sb1;  // "总进货数量", quantity, "总金额", amount
  DBGridEh* dbgrid5;  // 出库明细
  StatusPanels* sb2;  // "总出库数量", quantity, "总金额", amount

  // This window's own result sets: the goods, and the lines shown.
  Query qspcx, qrkmxcx, qckmxcx;
  // The tabs' totals, counted after their first rows show.
  FollowingTotals& InboundTotals() { return *inTotals_; }
  FollowingTotals& OutboundTotals() { return *outTotals_; }

  void FormShow() override;
  void FormClose() override;

  void BitBtn1Click();
  void dbgrid3CellClick();
  void N1Click();
  void BitBtn2Click();
  void BitBtn6Click();
  void BitBtn3Click();

 private:
  // Both tabs and their totals for one goods item.
  void ShowLines(const QString& spbh, const QueryPeriod& period);

  FollowingTotals* inTotals_;   // into sb1
  FollowingTotals* outTotals_;  // into sb2
  WindowReads* reads_;          // what another program's lock kept out
};
