// The progress queries' skeleton TOrderProgressForm: the filter group, the
// views all / finished / outstanding, the lines with their four totals, the
// conversion of one order's outstanding lines into a new note in its editor,
// and export, configured by an OrderProgressKind. Members (TFormddmxcx,
// TFormcgqkcx) derive from TMdiChild<member, TOrderProgressForm>.
#pragma once

#include "platform/db/Query.h"
#include "queries/OrderProgress.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class DocFilterPanel;
class FollowingTotals;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class StatusPanels;
class TDateEdit;
class WindowReads;

class TOrderProgressForm : public TMdiChildForm {
  Q_OBJECT

 public:
  explicit TOrderProgressForm(const OrderProgressKind& kind, QWidget* parent = nullptr);

  // --- components --------------------------------------------------------------
  DocFilterPanel* filters;
  QLineEdit* Edit4;            // party code, name or initials
  QPushButton* BitBtn4;        // ">>>" party search
  TDateEdit* Edit2;            // 填单日期从
  TDateEdit* Edit3;            // 到
  QRadioButton* rb1;           // 所有
  QRadioButton* rb2;           // 已交清 / 已采购
  QRadioButton* rb3;           // 未交及未交清 / 未采购及未采购完
  QPushButton* spSkinButton5;  // 查询
  QPushButton* spSkinButton1;  // the conversion, shown in the outstanding view only
  QPushButton* spSkinButton3;  // 导出Excel
  QPushButton* spSkinButton4;  // 返回
  QPushButton* BitBtn1;        // hidden: the query run
  QProgressBar* pg1;           // the work table's fill (nullptr where none is filled)
  DBGridEh* DBGrid2;
  StatusPanels* sb1;

  const OrderProgressKind& Kind() const { return kind_; }
  DataSet& Rows() { return rows_; }
  FollowingTotals& Totals() { return *totals_; }
  ProgressView View() const;

  // --- handlers, in the order the user meets them --------------------------------
  void FormShow() override;
  void BitBtn4Click();
  void spSkinButton5Click();
  void rb1Click();
  void rb2Click();
  void rb3Click();
  void BitBtn1Click();
  void spSkinButton1Click();
  void spSkinButton3Click();
  void spSkinButton4Click();
  void FormClose() override;
  bool HasCloseBox() const override { return false; }  // closes through "返回"

 private:
  // The rows of the conditions and view chosen, their totals following.
  void ReadRows();

  const OrderProgressKind& kind_;
  DataSet rows_;
  DocConditions ranConditions_;  // the shown rows', for the conversion
  WindowReads* reads_ = nullptr;
  FollowingTotals* totals_;  // counted beside the first rows, into sb1
};
