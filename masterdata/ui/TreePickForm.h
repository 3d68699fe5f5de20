// The customer, supplier and goods pickers: a modal dialog with the kind's
// category tree on the left and the candidate records of the shared query on
// the right. The choice stays in the shared query (its current row, or the
// goods ticks in dd_spmcb); the picker returns only its modal result: 6 for a
// choice, 7 for "取消".
#pragma once

#include <QDialog>
#include <memory>

#include "masterdata/MasterKinds.h"

class DBGridEh;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class Query;
class TCategoryTree;

inline constexpr int kPickChosen = 6;
inline constexpr int kPickCancelled = 7;

// Which buttons a caller shows: as designed; with the record editors ("新增",
// "修改", "选择", "取消"); or the outbound editor's way (the editors and
// "返回", the choice by double-click or Enter).
enum class PickerButtons { Default, Editors, EditorsAndReturn };

class TTreePickForm : public QDialog {
  Q_OBJECT

 public:
  // list: the rows to show, a search's hits the caller owns while the picker
  // runs; nullptr: the picker's own list.
  TTreePickForm(const MasterKind& kind, QWidget* parent = nullptr, Query* list = nullptr);
  ~TTreePickForm() override;

  const MasterKind& Kind() const { return kind_; }
  Query& List() const { return *list_; }
  void SetButtons(PickerButtons buttons);

  TCategoryTree* Tree;
  QTreeWidget* tree1;
  QLabel *lblNodeCaption, *lblNodeIndex, *lblParentCaption, *lblParentIndex;
  DBGridEh* dbgrid3;
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* SearchButton;              // 查询
  QPushButton* ChooseButton;              // 选择 (6)
  QPushButton* CancelButton;              // 取消 (7)
  QPushButton* NewButton;                 // 新增, hidden unless shown
  QPushButton* EditButton;                // 修改, hidden unless shown
  QPushButton* ReturnButton;              // 返回, hidden unless shown
  QPushButton* ExpandButton = nullptr;    // 树型展开 (customers, goods)
  QPushButton* CollapseButton = nullptr;  // 树型收缩
  QTimer* Timer1 = nullptr;
  // Goods only.
  QCheckBox* cb1 = nullptr;  // 全选
  QLabel* Label6 = nullptr;  // 库存数量
  QLineEdit* Edit2 = nullptr;

  void FormShow();
  void tree1Click();
  void SearchClick();
  void ChooseClick();
  void dbgrid3DblClick();
  void NewClick();
  void EditClick();
  // Goods: tick or untick every listed goods item as the box says.
  void cb1Click();
  // Goods: the stock quantity of the current row.
  void dbgrid3CellClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const MasterKind& kind_;
  std::unique_ptr<Query> own_;
  Query* list_;
  bool shown_ = false;
};
