// The master-data windows of customers, suppliers and goods: an MDI child with
// the kind's category tree on the left (categories added, renamed and deleted
// through its context menu) and the records of the chosen subtree or search on
// the right, with the record editor, export and deletes.
#pragma once

#include <functional>
#include <memory>

#include "masterdata/Category.h"
#include "masterdata/MasterKinds.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class Query;
class TCategoryTree;
class TTreeUtils;
class WindowReads;

class TTreeMasterForm : public TMdiChildForm {
  Q_OBJECT

 public:
  explicit TTreeMasterForm(const MasterKind& kind, QWidget* parent = nullptr);
  ~TTreeMasterForm() override;

  const MasterKind& Kind() const { return kind_; }
  Query& List() const { return *list_; }

  TCategoryTree* Tree;
  QTreeWidget* tree1;
  QLabel *lblNodeCaption, *lblNodeIndex, *lblParentCaption, *lblParentIndex;
  QMenu* PopupMenu1;
  QAction *N4, *N5, *N2, *N7;  // 新增同级类别, 新增下一级类别, 删除类别, 编辑类别
  DBGridEh* dbgrid3;
  QLabel* HintLabel = nullptr;
  QPushButton* NewButton;                 // 新增客户 / 新增 / 新增商品
  QPushButton* EditButton;                // 修改客户 / 修改
  QPushButton* ExportButton;              // 导出Excel
  QPushButton* CloseButton;               // 返回
  QPushButton* SearchButton;              // 查询
  QPushButton* ExpandButton = nullptr;    // 树型展开 (suppliers, goods)
  QPushButton* CollapseButton = nullptr;  // 树型收缩
  QTimer* Timer1 = nullptr;

  void FormShow() override;
  void FormClose() override;
  void tree1Click();
  void N4Click();
  void N5Click();
  void N7Click();
  void N2Click();
  void NewClick();
  void EditClick();
  void SearchClick();
  void ExportClick();
  void CloseClick();

 protected:
  // The row of buttons under the list, for the kinds' own buttons.
  void AddButton(QPushButton* button);
  // True when records are filed in the category's subtree. Customers and goods
  // show that subtree in the list; suppliers count on the side.
  virtual bool SubtreeHasRecords(int categoryId);

 private:
  // The categories and the first list, at the opening and when read again.
  void ReadWhole();
  // The category dialogs store their name at 确定 and stay open while it is
  // not stored.
  void AddCategory(bool child);
  // After a name the tree did not store: a failed write is shown and gives
  // false (the prompt stays with the name typed); a refusal the tree has
  // shown itself (a ninth level) gives true (the prompt ends).
  bool PromptEnds(const TTreeUtils& tree);
  void ShowCategoryError(const QString& message, bool locked);

  const MasterKind& kind_;
  std::unique_ptr<Query> list_;  // the window's own list
  WindowReads* reads_ = nullptr;
  class QHBoxLayout* buttons_;
};

// The goods import of a category, provided by the goods-import window.
// The goods import for a category; goodsList is read again after it.
using GoodsImportFunc =
    std::function<void(QWidget* owner, const CategoryContext& context, Query& goodsList)>;
