// The summary family's skeleton TSummaryForm: the filter band with a date
// range, "统计", "导出Excel" and "返回", a read-only grid of grouped rows and the
// totals (status bar or grid footer), all configured by a SummaryKind.
// Members (TFormkhsphz, ...) derive from TMdiChild<member, TSummaryForm>.
#pragma once

#include <QVariant>
#include <map>

#include "platform/db/Query.h"
#include "queries/SummaryKinds.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class DocFilterPanel;
class FollowingTotals;
class QLineEdit;
class QPushButton;
class StatusPanels;
class TDateEdit;
class WindowReads;

class TSummaryForm : public TMdiChildForm {
  Q_OBJECT

 public:
  TSummaryForm(const SummaryKind& kind, QWidget* parent = nullptr);

  // --- components (Edit4, BitBtn6, sb1: nullptr where the member has none) ---
  DocFilterPanel* GroupBox1;  // 统计条件
  QLineEdit* Edit1;           // the main filter
  TDateEdit* Edit2;           // 日期从 (its ">>>" BitBtn4)
  TDateEdit* Edit3;           // 到 (its ">>>" BitBtn5)
  QLineEdit* Edit4;           // the customer or supplier filter
  QPushButton* BitBtn6;       // ">>>" supplier search
  QPushButton* BitBtn1;       // 统计
  QPushButton* BitBtn2;       // 导出Excel
  QPushButton* BitBtn3;       // 返回
  DBGridEh* dbgrid3;
  StatusPanels* sb1;  // 总销售金额, 总利润金额

  const SummaryKind& Kind() const { return kind_; }
  DataSet& Rows() { return rows_; }
  FollowingTotals& Totals() { return *totals_; }

  // --- handlers, in the order the user meets them ---------------------------
  void FormShow() override;
  void BitBtn6Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void FormClose() override;
  bool HasCloseBox() const override { return false; }  // closes through "返回"

 private:
  // The groups of the conditions typed, their totals following.
  void ReadGroups();
  // The purchase members' footer shows the figure of field as text.
  void ShowInFooter(const QString& field, const QString& text);

  const SummaryKind& kind_;
  WindowReads* reads_ = nullptr;
  Query rows_;  // the window's own
  // Counted beside the first rows, into sb1 or the footer.
  FollowingTotals* totals_;
  std::map<QString, QVariant> footer_;  // the footer's figures by field
};
