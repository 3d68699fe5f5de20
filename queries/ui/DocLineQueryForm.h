// The line-detail query family's skeleton TDocLineQueryForm: the filters, the
// stored lines of one document kind read as the grid shows them, their totals
// in the status bar, the party search and the export, all configured by a
// LineQueryKind. Members (TFormxsddmxcx, ...) derive from
// TMdiChild<member, TDocLineQueryForm>.
#pragma once

#include "platform/db/Query.h"
#include "queries/LineQueryKinds.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class DocFilterPanel;
class FollowingTotals;
class QLineEdit;
class QPushButton;
class StatusPanels;
class TDateEdit;
class WindowReads;

class TDocLineQueryForm : public TMdiChildForm {
  Q_OBJECT

 public:
  TDocLineQueryForm(const LineQueryKind& kind, QWidget* parent = nullptr);

  // --- components (Edit1, Edit5, Edit6: nullptr where the member has none) ---
  DocFilterPanel* GroupBox1;   // 查询条件
  QLineEdit* Edit4;            // party code, name or phone
  QPushButton* BitBtn4;        // ">>>" party search
  TDateEdit* Edit2;            // 日期从
  TDateEdit* Edit3;            // 到
  QLineEdit* Edit1;            // document number
  QLineEdit* Edit5;            // 备注
  QLineEdit* Edit6;            // 商品编号或名称或规格
  QPushButton* spSkinButton5;  // 查询
  QPushButton* spSkinButton2;  // 导出Excel
  QPushButton* spSkinButton4;  // 返回
  QPushButton* BitBtn1;        // hidden: the query run
  DBGridEh* DBGrid2;
  StatusPanels* sb1;

  const LineQueryKind& Kind() const { return kind_; }
  DataSet& Lines() { return lines_; }
  FollowingTotals& Totals() { return *totals_; }

  // --- handlers, in the order the user meets them ---------------------------
  void FormShow() override;
  void BitBtn4Click();
  void spSkinButton5Click();
  void BitBtn1Click();
  void spSkinButton2Click();
  void spSkinButton4Click();
  void FormClose() override;

 private:
  // The lines of the conditions typed, their totals following.
  void ReadLines();

  const LineQueryKind& kind_;
  WindowReads* reads_ = nullptr;
  Query lines_;              // the window's own: no other window empties or replaces its rows
  FollowingTotals* totals_;  // counted beside the first rows, into sb1
};
