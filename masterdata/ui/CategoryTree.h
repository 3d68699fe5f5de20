// The category tree on the left of the master-data windows and pickers: the
// tree view, its TTreeUtils, and the four hidden labels of the category context
// that follow the selected node.
#pragma once

#include <QWidget>

#include "masterdata/Category.h"
#include "masterdata/MasterKinds.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class Query;
class TTreeUtils;

class TCategoryTree : public QWidget {
  Q_OBJECT

 public:
  TCategoryTree(const MasterKind& kind, QWidget* parent = nullptr);

  QTreeWidget* tree1;
  QLabel* lblNodeCaption;
  QLabel* lblNodeIndex;
  QLabel* lblParentCaption;
  QLabel* lblParentIndex;
  TTreeUtils* FTreeUtils = nullptr;

  // The show step: context emptied, TTreeUtils created, fill started.
  void Start();
  CategoryContext Context() const;
  QTreeWidgetItem* Selected() const;

  // The selection changed: the context follows it.
  void tree1Change();
  // A click: SelectedCategory and the records of the node's subtree into the
  // list. False (after "请先选择一个区域!" when the tree has nodes) when no
  // category is selected.
  bool FilterList(Query& list);
  // Expands or collapses every node that has children, in one update.
  void SetAllExpanded(bool expanded);

  // "树型展开" and "树型收缩" over this tree, added to row, and the timer
  // that expands it once, 300 ms after its window starts it.
  void AddExpandButtons(QWidget* owner, QBoxLayout* row, QPushButton*& expand,
                        QPushButton*& collapse, QTimer*& timer);

 signals:
  // A node was clicked (the windows run their subtree filter).
  void NodeClicked();

 private:
  const MasterKind& kind_;
};
