/*
 * Drives a window with a category tree beside a record grid, both set up from one MasterKind. A
 * single query feeds the grid: the first SQL, a tree click, a search and, unless overridden, the
 * check before a delete each refill it. The first three run through reads_, whose unread state
 * also hides the hint and makes the search button repeat the opening read. Category changes go
 * through the tree's FTreeUtils, which the handlers test for null before use.
 */
#include "masterdata/ui/TreeMasterForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "masterdata/ui/CategoryTree.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/PromptDialogs.h"
#include "masterdata/ui/TreeUtils.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

TTreeMasterForm::TTreeMasterForm(const MasterKind& kind, QWidget* parent)
    : TMdiChildForm(parent), kind_(kind), list_(std::make_unique<Query>(&dbhouse->adoconn)) {
  list_->SetFetchOnDemand(true);  // years of records: read as the grid shows them
  setWindowTitle(kind.windowCaption);
  resize(1000, 620);

  Tree = new TCategoryTree(kind, this);
  // These are aliases of the tree panel's own widgets, kept so the form can reach them directly.
  tree1 = Tree->tree1;
  lblNodeCaption = Tree->lblNodeCaption;
  lblNodeIndex = Tree->lblNodeIndex;
  lblParentCaption = Tree->lblParentCaption;
  lblParentIndex = Tree->lblParentIndex;
  tree1->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu1 = new QMenu(this);
  N4 = PopupMenu1->addAction(QStringLiteral("新增同级类别"));
  N5 = PopupMenu1->addAction(QStringLiteral("新增下一级类别"));
  PopupMenu1->addSeparator();
  N2 = PopupMenu1->addAction(QStringLiteral("删除类别"));
  PopupMenu1->addSeparator();
  N7 = PopupMenu1->addAction(QStringLiteral("编辑类别"));
  // A scrolling view reports the point in viewport coordinates, so it is mapped from the viewport
  // and not from the tree widget.
  connect(tree1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(tree1->viewport()->mapToGlobal(at)); });
  connect(N4, &QAction::triggered, this, [this] { N4Click(); });
  connect(N5, &QAction::triggered, this, [this] { N5Click(); });
  connect(N2, &QAction::triggered, this, [this] { N2Click(); });
  connect(N7, &QAction::triggered, this, [this] { N7Click(); });
  connect(Tree, &TCategoryTree::NodeClicked, this, [this] { tree1Click(); });

  dbgrid3 = new DBGridEh(this);
  dbgrid3->setObjectName("dbgrid3");
  std::vector<GridColumn> columns;
  for (const MasterColumn& c : kind.windowColumns)
    columns.emplace_back(c.field, c.title, ColumnWidth(c.field));
  dbgrid3->SetColumns(columns);
  dbgrid3->SetRowSelect(true);
  dbgrid3->SetRowNumbers(true);
  dbgrid3->SetWheelAsArrowKeys(true);
  dbgrid3->SetDataSet(&List());

  NewButton = new QPushButton(kind.newButton, this);
  EditButton = new QPushButton(kind.editButton, this);
  ExportButton = new QPushButton(QStringLiteral("导出Excel"), this);
  CloseButton = new QPushButton(QStringLiteral("返回"), this);
  SearchButton = new QPushButton(QStringLiteral("查询"), this);
  connect(NewButton, &QPushButton::clicked, this, [this] { NewClick(); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditClick(); });
  connect(ExportButton, &QPushButton::clicked, this, [this] { ExportClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseClick(); });
  connect(SearchButton, &QPushButton::clicked, this, [this] { SearchClick(); });

  buttons_ = new QHBoxLayout;
  // Other kinds leave both buttons and Timer1 null, which is why FormShow tests the timer before
  // starting it.
  if (kind.windowExpands)
    Tree->AddExpandButtons(this, buttons_, ExpandButton, CollapseButton, Timer1);
  buttons_->addStretch();
  for (QPushButton* b : {SearchButton, NewButton, EditButton, ExportButton, CloseButton})
    buttons_->addWidget(b);

  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  if (!kind.hint.isEmpty()) {
    HintLabel = new QLabel(kind.hint, this);
    HintLabel->setStyleSheet(QStringLiteral("color: red;"));
    rightLayout->addWidget(HintLabel);
  }
  rightLayout->addWidget(dbgrid3, 1);
  auto* split = new QSplitter(this);
  split->addWidget(Tree);
  split->addWidget(right);
  split->setStretchFactor(1, 1);
  split->setSizes({220, 780});
  auto* main = new QVBoxLayout(this);
  main->addWidget(split, 1);
  main->addLayout(buttons_);
  // Over the list, in place of the hint, which would mislead over a list not read.
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), rightLayout);
  // A kind without hint text has no label. With one, the label is also the connection's context,
  // so the connection ends when the label is destroyed.
  if (HintLabel)
    connect(reads_, &WindowReads::UnreadChanged, HintLabel,
            [hint = HintLabel](bool unread) { hint->setVisible(!unread); });
}

// list_ is destroyed with the form's members, while the grid, a child widget, goes later in the
// base class. The grid must let go of the query before that.
TTreeMasterForm::~TTreeMasterForm() { dbgrid3->SetDataSet(nullptr); }

void TTreeMasterForm::AddButton(QPushButton* button) {
  // Inserts before the last item, the close button. A row of one stretch and five buttons has
  // count() 6, so the new button lands at 5; a second one lands at 6, after the first and still
  // before the close button.
  buttons_->insertWidget(buttons_->count() - 1, button);
}

void TTreeMasterForm::FormShow() {
  // Without an MDI frame as parent the cast gives null and the window keeps its size.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->showMaximized();
  ReadWhole();
  if (Timer1) Timer1->start();
}

void TTreeMasterForm::ReadWhole() {
  Tree->Start();
  Guarded([&] {
    reads_->Read(Undone::List, [&] {
      // The query may still hold the rows of an earlier read, since SearchClick comes here as
      // well; it is closed before its SQL is replaced.
      List().Close();
      List().SetSQL(kind_.windowFirstSql);
      List().Open();
    });
  });
}

void TTreeMasterForm::FormClose() { List().Close(); }

void TTreeMasterForm::tree1Click() {
  Guarded([&] { reads_->Read(Undone::List, [&] { Tree->FilterList(List()); }); });
}

void TTreeMasterForm::ShowCategoryError(const QString& message, bool locked) {
  // Another program's lock is no fault of the program: said as every lock is.
  if (locked) return ShowMessage(message);
  ShowBox(message, AppTitle(), Dialogs::Icon::Error);
}

void TTreeMasterForm::AddCategory(bool child) {
  QTreeWidgetItem* node = Tree->Selected();
  // A tree with no top-level item skips the selection test, so node can be null from here on.
  if (tree1->topLevelItemCount() > 0 && (!node || node->text(0).isEmpty()))
    return ShowMessage(QStringLiteral("请先选择一个区域!"));
  // New ids and nodes need the whole tree: wait for the fill to end.
  if (!Tree->FTreeUtils || Tree->FTreeUtils->Filling()) return;
  TTreeUtils& tree = *Tree->FTreeUtils;
  TFormxzqy dialog(this);
  dialog.lblNodeCaption->setText(lblNodeCaption->text());
  dialog.lblParentCaption->setText(lblParentCaption->text());
  // Write holds references to locals. They stay valid because it is run by a click while Exec
  // below is still in progress.
  dialog.Write = [&] {
    // PromptEnds is asked only when the tree has returned false; a stored name ends the prompt
    // straight away.
    const QString name = dialog.Edit1->text();
    // A refused depth has shown its own message and ends the prompt.
    return (child ? tree.AddChild(name, node) : tree.AddSibling(name, node)) || PromptEnds(tree);
  };
  Dialogs::Get().Exec(&dialog);
}

void TTreeMasterForm::N4Click() { AddCategory(false); }

void TTreeMasterForm::N5Click() { AddCategory(true); }

void TTreeMasterForm::N7Click() {
  // Unlike AddCategory, a missing selection is passed over without a message.
  QTreeWidgetItem* node = Tree->Selected();
  // The root "所有" is no stored category: nothing to rename.
  if (!node || !Tree->FTreeUtils || node == Tree->FTreeUtils->Root()) return;
  TTreeUtils& tree = *Tree->FTreeUtils;
  TFormxgt dialog(this);
  dialog.Edit1->setText(node->text(0));
  dialog.Write = [&] { return tree.RenameNode(dialog.Edit1->text(), node) || PromptEnds(tree); };
  Dialogs::Get().Exec(&dialog);
}

bool TTreeMasterForm::PromptEnds(const TTreeUtils& tree) {
  // An empty LastMessage is the sign that nothing is left to report, so the prompt may close.
  if (tree.LastMessage().isEmpty()) return true;
  ShowCategoryError(tree.LastMessage(), tree.LastLocked());
  return false;
}

bool TTreeMasterForm::SubtreeHasRecords(int categoryId) {
  // Filters the window's own list instead of counting aside. The grid is left on that subtree
  // after the check, even when the user then declines the delete.
  ApplySubtreeFilter(List(), kind_.table, categoryId);
  return !List().IsEmpty();
}

void TTreeMasterForm::N2Click() {
  // Cleared first, so a return on an empty tree leaves no earlier name behind.
  SelectedCategory.clear();
  if (tree1->topLevelItemCount() == 0 || !Tree->FTreeUtils) return;
  QTreeWidgetItem* node = Tree->Selected();
  SelectedCategory = node ? node->text(0) : QString();
  // A null node gives an empty name, so this test also keeps NodeData below from being handed
  // null.
  if (SelectedCategory.isEmpty()) return ShowMessage(QStringLiteral("请先选择一个区域!"));
  Guarded([&] {
    // Records are looked for before the question is asked, so the user is not asked about a delete
    // that would be refused. The return leaves only the lambda.
    if (SubtreeHasRecords(TTreeUtils::NodeData(node).Id))
      return ShowMessage(QStringLiteral("此类别下面还有记录，不能删除！"));
    const QString question =
        QStringLiteral("你确认要删除\"") + node->text(0) + QStringLiteral("\"吗?");
    if (!AskYesNo(question, QStringLiteral("提示"))) return;
    Tree->FTreeUtils->DeleteNode(node);
  });
}

void TTreeMasterForm::NewClick() {
  // The picker starts the same editor, but passes false where this window passes true, and its own
  // message for a missing category.
  RunNewMasterEditor(kind_, this, Tree->Context(), true, List(), kind_.noCategoryMessage,
                     NewButton->text());
}

void TTreeMasterForm::EditClick() {
  RunMasterEditorOn(kind_, this, List(), true, EditButton->text());
}

void TTreeMasterForm::SearchClick() {
  // A window that could not read reads again, as it said it would, before any search.
  if (reads_->Unread()) return ReadWhole();
  TFormspcxts dialog(this);
  dialog.Label1->setText(kind_.searchLabel);
  // A result other than 6, such as 7 from the second button, leaves the list as it was.
  if (Dialogs::Get().Exec(&dialog) != kModalOk) return;
  Guarded([&] {
    // The prompt has closed by now but lives until this method returns, so its text can still be
    // read.
    reads_->Read(Undone::List,
                 [&] { RunSearch(List(), kind_.windowSearch, dialog.Edit1->text()); });
  });
}

void TTreeMasterForm::ExportClick() {
  // A closed or empty list is passed over silently and no export is started.
  if (!List().Active() || List().IsEmpty()) return;
  Guarded([&] { GridEhToXls(&List(), *dbgrid3); });
}

void TTreeMasterForm::CloseClick() { close(); }
