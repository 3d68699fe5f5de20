/*
 * Shows a kind's categories as a tree and turns the selected node into a filter or a filing
 * context. Start builds the helper that fills the tree; from then on selection changes run
 * tree1Change, which copies the node and its parent into four hidden labels. Context reads those
 * labels back, while FilterList goes to the selected node itself. The expand buttons and their
 * timer are created on request for the owning window.
 */
#include "masterdata/ui/CategoryTree.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "masterdata/ui/TreeUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "shell/data/dbware.h"

namespace {
const QString kRootCaption = QStringLiteral("所有");
}  // namespace

TCategoryTree::TCategoryTree(const MasterKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
  tree1 = new QTreeWidget(this);
  tree1->setObjectName("tree1");
  tree1->setHeaderHidden(true);
  tree1->setColumnCount(1);
  tree1->setSelectionMode(QAbstractItemView::SingleSelection);
  tree1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree1->setToolTip(QStringLiteral("鼠标右键有新增修改功能"));
  lblNodeCaption = new QLabel(this);
  lblNodeIndex = new QLabel(this);
  lblParentCaption = new QLabel(this);
  lblParentIndex = new QLabel(this);
  for (QLabel* l : {lblNodeCaption, lblNodeIndex, lblParentCaption, lblParentIndex}) l->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree1);

  // One click can raise both signals. The handler rereads everything from the current selection,
  // so a second run just sets the same texts again.
  connect(tree1, &QTreeWidget::currentItemChanged, this, [this] { tree1Change(); });
  connect(tree1, &QTreeWidget::itemSelectionChanged, this, [this] { tree1Change(); });
  connect(tree1, &QTreeWidget::itemClicked, this, [this] { emit NodeClicked(); });
}

void TCategoryTree::Start() {
  // Cleared before the fill, so that a failed one does not leave the category of an earlier fill
  // in the context.
  for (QLabel* l : {lblNodeCaption, lblNodeIndex, lblParentCaption, lblParentIndex}) l->clear();
  try {
    delete FTreeUtils;
    FTreeUtils = new TTreeUtils(tree1, &dbhouse->adoconn, kind_.categoryTable, "ID", "PID",
                                "Caption2", kRootCaption, this);
    FTreeUtils->FillTree();
  } catch (const std::exception&) {
    // The window shows without its tree rather than not at all.
  }
}

CategoryContext TCategoryTree::Context() const {
  // The order is fixed by CategoryContext: caption and id of the node, then caption and id of its
  // parent.
  return {lblNodeCaption->text(), lblNodeIndex->text(), lblParentCaption->text(),
          lblParentIndex->text()};
}

QTreeWidgetItem* TCategoryTree::Selected() const { return tree1->selectedItems().value(0); }

void TCategoryTree::tree1Change() {
  // The tree's signals are connected in the constructor, before Start has made the helper.
  if (!FTreeUtils) return;
  lblNodeCaption->setText(FTreeUtils->SelectedCaption());
  lblNodeIndex->setText(QString::number(FTreeUtils->SelectedId()));
  QTreeWidgetItem* node = Selected();
  TNodeData parent;
  FTreeUtils->GetNodeData(node ? node->parent() : nullptr, parent);
  lblParentCaption->setText(parent.Caption);
  lblParentIndex->setText(QString::number(parent.Id));
}

// False means the list was left as it was: silently when there is no tree to choose from, with a
// message when no node is selected. A node with an empty caption counts as not selected, so past
// that check node is never null.
bool TCategoryTree::FilterList(Query& list) {
  if (tree1->topLevelItemCount() == 0 || !FTreeUtils) return false;
  QTreeWidgetItem* node = Selected();
  SelectedCategory = node ? node->text(0) : QString();
  if (SelectedCategory.isEmpty()) {
    ShowMessage(QStringLiteral("请先选择一个区域!"));
    return false;
  }
  // The root is known by its id: a category captioned "所有" is a category.
  ApplySubtreeFilter(list, kind_.table, TTreeUtils::NodeData(node).Id);
  return true;
}

void TCategoryTree::SetAllExpanded(bool expanded) {
  // Repainting is held back so that a large tree is drawn once, not after each node.
  tree1->setUpdatesEnabled(false);
  for (QTreeWidgetItemIterator it(tree1); *it; ++it)
    if ((*it)->childCount() > 0) (*it)->setExpanded(expanded);
  tree1->setUpdatesEnabled(true);
}

void TCategoryTree::AddExpandButtons(QWidget* owner, QBoxLayout* row, QPushButton*& expand,
                                     QPushButton*& collapse, QTimer*& timer) {
  expand = new QPushButton(QStringLiteral("树型展开"), owner);
  collapse = new QPushButton(QStringLiteral("树型收缩"), owner);
  for (QPushButton* button : {expand, collapse}) {
    // In a dialog, an auto-default button could be pressed by the Enter key meant for another
    // control.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  connect(expand, &QPushButton::clicked, this, [this] { SetAllExpanded(true); });
  connect(collapse, &QPushButton::clicked, this, [this] { SetAllExpanded(false); });
  // The timer is only prepared here; the caller starts it. Its handler stops it first, so each
  // start expands the tree once, 300 ms later. The lambda copies the pointer, so timer must be
  // assigned before the connect.
  timer = new QTimer(owner);
  timer->setInterval(300);
  connect(timer, &QTimer::timeout, this, [this, timer] {
    timer->stop();
    SetAllExpanded(true);
  });
}
