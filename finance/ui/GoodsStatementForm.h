// The goods-statement family's skeleton TGoodsStatementForm: the filter
// group, the lines of the period with their totals, the statement print
// (one section per party), export and design, configured by a
// GoodsStatementKind. Members (TFormckddgl, TFormcgddgl) derive from
// TMdiChild<member, TGoodsStatementForm>.
#pragma once

#include "documents/DocFilter.h"
#include "finance/GoodsStatement.h"
#include "platform/db/Query.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class DocFilterPanel;
class FollowingTotals;
class QComboBox;
class QLineEdit;
class QPushButton;
class StatusPanels;
class TDateEdit;
class WindowReads;

class TGoodsStatementForm : public TMdiChildForm {
  Q_OBJECT

 public:
  explicit TGoodsStatementForm(const GoodsStatementKind& kind, QWidget* parent = nullptr);

  // --- components --------------------------------------------------------------
  DocFilterPanel* filters;
  QLineEdit* Edit4;            // party code, name or initials
  TDateEdit* Edit2;            // 日期从
  TDateEdit* Edit3;            // 到
  QLineEdit* Edit6;            // 合同号
  QLineEdit* Edit1;            // 订单号
  QComboBox* ComboBox1;        // 业务员
  QPushButton* spSkinButton5;  // 查询
  QPushButton* spSkinButton1;  // 对帐单打印
  QPushButton* spSkinButton3;  // 导出Excel
  QPushButton* spSkinButton2;  // 对帐单设计
  QPushButton* spSkinButton4;  // 返回
  QPushButton* BitBtn1;        // hidden: the line query
  DBGridEh* DBGrid2;
  StatusPanels* sb1;

  const GoodsStatementKind& Kind() const { return kind_; }
  DataSet& Lines() { return lines_; }
  FollowingTotals& Totals() { return *totals_; }

  // --- handlers, in the order the user meets them --------------------------------
  void FormShow() override;
  void spSkinButton5Click();
  void BitBtn1Click();
  void spSkinButton1Click();
  void spSkinButton3Click();
  void spSkinButton2Click();
  void spSkinButton4Click();
  void FormClose() override;

 private:
  // The lines of the conditions typed, their totals following.
  void ReadLines();

  const GoodsStatementKind& kind_;
  DataSet lines_;
  WindowReads* reads_ = nullptr;
  FollowingTotals* totals_;  // counted beside the first rows, into sb1
};
