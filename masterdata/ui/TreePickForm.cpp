/*
 * Lets the user choose a record, or tick several goods, from one query that the tree and the
 * search both refill. The query is the caller's or the form's own, and the grid is attached to it
 * for the life of the dialog. The choose button, a double-click and Enter in the grid all end in
 * ChooseClick, which closes with a result code and leaves the choice in the data. The tick box and
 * stock field are created for goods alone, so code that touches them must run for goods only.
 */
#include "masterdata/ui/TreePickForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "masterdata/MasterStore.h"
#include "masterdata/ui/CategoryTree.h"
#include "masterdata/ui/MasterEditForm.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGridEh.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "shell/data/dbware.h"

namespace {
// There is no where clause: the statement resets sfxz in the whole table, including goods the list
// does not show.
const char* const kClearTicksSql = "update dd_spmcb set sfxz= :t0";
}  // namespace

// own_ is declared before list_ and so is initialised first, which lets list_ point at it. When a
// list is passed in, own_ stays null and the caller keeps ownership.
TTreePickForm::TTreePickForm(const MasterKind& kind, QWidget* parent, Query* list)
    : QDialog(parent),
      kind_(kind),
      own_(list ? nullptr : std::make_unique<Query>(&dbhouse->adoconn)),
      list_(list ? list : own_.get()) {
  // Set on the form's own query alone; a caller's query keeps its fetch mode.
  if (own_) own_->SetFetchOnDemand(true);
  setWindowTitle(kind.pickerCaption);
  resize(1200, 600);

  Tree = new TCategoryTree(kind, this);
  tree1 = Tree->tree1;
  lblNodeCaption = Tree->lblNodeCaption;
  lblNodeIndex = Tree->lblNodeIndex;
  lblParentCaption = Tree->lblParentCaption;
  lblParentIndex = Tree->lblParentIndex;

  dbgrid3 = new DBGridEh(this);
  dbgrid3->setObjectName("dbgrid3");
  std::vector<GridColumn> columns;
  for (const MasterColumn& c : kind.pickerColumns) {
    GridColumn column(c.field, c.title, ColumnWidth(c.field));
    if (c.field == QLatin1String("sfxz")) column.Tick();
    columns.push_back(column);
  }
  dbgrid3->SetColumns(columns);
  dbgrid3->SetRowSelect(true);
  dbgrid3->SetRowNumbers(true);
  dbgrid3->SetWheelAsArrowKeys(true);
  dbgrid3->SetDataSet(&List());
  // The form sees the grid's key presses first, which is how eventFilter turns Enter into a
  // choice.
  dbgrid3->installEventFilter(this);

  Label1 = new QLabel(kind.pickerLabel, this);
  Edit1 = new QLineEdit(this);
  Edit1->setMinimumWidth(180);
  SearchButton = new QPushButton(QStringLiteral("查询"), this);
  ChooseButton = new QPushButton(QStringLiteral("选择"), this);
  CancelButton = new QPushButton(QStringLiteral("取消"), this);
  NewButton = new QPushButton(QStringLiteral("新增"), this);
  EditButton = new QPushButton(QStringLiteral("修改"), this);
  ReturnButton = new QPushButton(QStringLiteral("返回"), this);
  // Buttons in a QDialog are auto-default, so Enter in the search field would otherwise press one
  // of them.
  for (QPushButton* b :
       {SearchButton, ChooseButton, CancelButton, NewButton, EditButton, ReturnButton})
    b->setAutoDefault(false);
  NewButton->hide();
  EditButton->hide();
  ReturnButton->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(Label1);
  top->addWidget(Edit1);
  top->addWidget(SearchButton);
  if (kind.IsGoods()) {
    cb1 = new QCheckBox(QStringLiteral("全选"), this);
    Label6 = new QLabel(QStringLiteral("库存数量"), this);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    Edit2->setMaximumWidth(100);
    top->addWidget(cb1);
    top->addStretch();
    top->addWidget(Label6);
    top->addWidget(Edit2);
    connect(cb1, &QCheckBox::clicked, this, [this] { cb1Click(); });
    // Both connections are made for goods only, so the two slots can use cb1 and Edit2 without a
    // null test.
    connect(dbgrid3, &DBGridEh::CellClick, this, [this] { dbgrid3CellClick(); });
  } else {
    top->addStretch();
  }

  auto* bottom = new QHBoxLayout;
  if (kind.pickerExpands)
    Tree->AddExpandButtons(this, bottom, ExpandButton, CollapseButton, Timer1);
  bottom->addStretch();
  for (QPushButton* b : {NewButton, EditButton, ChooseButton, CancelButton, ReturnButton})
    bottom->addWidget(b);

  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addLayout(top);
  rightLayout->addWidget(dbgrid3, 1);
  auto* split = new QSplitter(this);
  split->addWidget(Tree);
  split->addWidget(right);
  split->setStretchFactor(1, 1);
  split->setSizes({200, 1000});
  auto* main = new QVBoxLayout(this);
  main->addWidget(split, 1);
  main->addLayout(bottom);

  connect(Tree, &TCategoryTree::NodeClicked, this, [this] { tree1Click(); });
  connect(SearchButton, &QPushButton::clicked, this, [this] { SearchClick(); });
  connect(ChooseButton, &QPushButton::clicked, this, [this] { ChooseClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kPickCancelled); });
  // Returning gives the same result as cancelling; a choice made while this button is shown comes
  // from a double-click or Enter.
  connect(ReturnButton, &QPushButton::clicked, this, [this] { done(kPickCancelled); });
  connect(NewButton, &QPushButton::clicked, this, [this] { NewClick(); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditClick(); });
  connect(dbgrid3, &QAbstractItemView::doubleClicked, this, [this] { dbgrid3DblClick(); });
}

// The form's own query is destroyed before the child widgets, and a caller's query may outlive
// them, so the two are parted here in either case.
TTreePickForm::~TTreePickForm() { dbgrid3->SetDataSet(nullptr); }

void TTreePickForm::SetButtons(PickerButtons buttons) {
  const bool editors = buttons != PickerButtons::Default;
  // With EditorsAndReturn both flags are true: the return button replaces the choose and cancel
  // pair. With Editors only the first is true and the pair stays beside the editors.
  const bool returnOnly = buttons == PickerButtons::EditorsAndReturn;
  NewButton->setVisible(editors);
  EditButton->setVisible(editors);
  ReturnButton->setVisible(returnOnly);
  ChooseButton->setVisible(!returnOnly);
  CancelButton->setVisible(!returnOnly);
}

void TTreePickForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog gets a show event each time it is shown again, and the tree should be started only
  // once.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TTreePickForm::FormShow() {
  Tree->Start();
  if (Timer1) Timer1->start();
  // With the focus in the grid, Enter can choose a row without a click first.
  dbgrid3->setFocus();
}

void TTreePickForm::tree1Click() {
  Guarded([&] { Tree->FilterList(List()); });
}

void TTreePickForm::SearchClick() {
  Guarded([&] {
    if (kind_.IsGoods()) {
      // setChecked does not emit clicked, so cb1Click is not run and the listed rows are not
      // written one by one.
      cb1->setChecked(false);
      // Runs before the search, so the rows it reads come back unticked; ticks from an earlier
      // search do not carry over.
      dbhouse->adoconn.Execute(QString::fromLatin1(kClearTicksSql), {{"t0", false}});
    }
    RunSearch(List(), kind_.pickerSearch, Edit1->text());
  });
}

void TTreePickForm::ChooseClick() {
  // No current row is no choice: the caller keeps what it has.
  if (!List().Active() || List().IsEmpty()) return;
  if (kind_.IsGoods()) {
    // A tick still being edited is stored before the caller counts the ticks.
    try {
      if (List().GetState() == Query::State::Edit) List().Post();
    } catch (const std::exception&) {
    }
  }
  done(kPickChosen);
}

void TTreePickForm::dbgrid3DblClick() { ChooseClick(); }

void TTreePickForm::NewClick() {
  RunNewMasterEditor(kind_, this, Tree->Context(), false, List(), kind_.pickerNoCategoryMessage,
                     NewButton->text());
}

void TTreePickForm::EditClick() {
  RunMasterEditorOn(kind_, this, List(), false, EditButton->text());
}

void TTreePickForm::cb1Click() {
  Query& list = List();
  if (!list.Active() || list.IsEmpty()) return;
  Guarded([&] {
    // A named local lasts until the lambda ends and so spans both calls below; an unnamed
    // temporary would be gone at once.
    const ActionNamed ticking(Undone::Tick);
    // The box has already changed state when clicked arrives, so isChecked gives the value to
    // write.
    list.SetAllRows(QStringLiteral("sfxz"), cb1->isChecked());
    list.First();
  });
}

void TTreePickForm::dbgrid3CellClick() {
  Query& list = List();
  if (!list.Active() || list.IsEmpty()) return;
  Guarded([&] {
    // The quantity is asked from the database by the current row's spbh at each click, not taken
    // from the list.
    Edit2->setText(PlainNumberText(
        MasterStore::StockQuantity(dbhouse->adoconn, list.AsString(QStringLiteral("spbh")))));
  });
}

bool TTreePickForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dbgrid3 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt has separate codes for the main Enter key and the one on the keypad. Returning true keeps
    // the key from the grid and from the dialog's own handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      dbgrid3DblClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
