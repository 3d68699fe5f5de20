/*
 * Shows a list of stored documents with the lines, and for some kinds the attached files, of the
 * current one, all laid out from a DocListKind. A query runs from BitBtn1Click through the filter
 * panel to ReadList, which opens the header query, shows the totals and then reads the lines.
 * Moving to another header row reads the lines again through CurrentChanged. Adding and editing
 * run the kind's editor modally and then repeat the query, while deleting repeats it only after
 * success. SelectedKey remembers the last clicked document so that the list can return to it after
 * an edit.
 */
#include "documents/ui/DocListForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "documents/DocDelete.h"
#include "documents/DocListStore.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocFamilyUi.h"
#include "platform/grid/DBGridEh.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/common/ui/xzddwj.h"
#include "shell/data/dbware.h"

namespace {

// Days before today at which the opening date range starts; today is included, so the range spans
// 16 calendar days.
const int kDaysBack = 15;

QGroupBox* Group(const QString& caption, QWidget* parent, QWidget* content,
                 QWidget* below = nullptr) {
  auto* box = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(content);
  if (below) layout->addWidget(below);
  return box;
}

}  // namespace

// The order matters in places: the filter panel comes first because the buttons go into its row,
// and the grids and reads_ must exist before the signals that use them are connected. The kind
// decides which optional parts appear, and members for parts it does not offer stay null. No data
// is read here; that starts in FormShow.
TDocListForm::TDocListForm(const DocListKind& kind, QWidget* parent)
    : TMdiChildForm(parent), kind_(kind) {
  setWindowTitle(kind.caption);
  headers_->SetFetchOnDemand(true);  // the headers of years: read as the grid shows them
  filters = new DocFilterPanel(kind.filters, this);
  Edit4 = filters->Edit(kind.filters.partyComponent);
  Edit2 = filters->Date(QStringLiteral("Edit2"));
  Edit3 = filters->Date(QStringLiteral("Edit3"));
  BitBtn4 = filters->LookupButton();

  auto button = [this](const QString& caption) {
    auto* b = new QPushButton(caption, this);
    filters->ButtonRow()->addWidget(b);
    return b;
  };
  spSkinButton5 = button(QStringLiteral("查询"));
  spSkinButton2 = button(QStringLiteral("新增"));
  spSkinButton6 = button(QStringLiteral("修改"));
  spSkinButton1 = kind.deletion.Offered() ? button(QStringLiteral("删除")) : nullptr;
  spSkinButton3 = button(QStringLiteral("导出Excel"));
  for (const ListAction& a : kind.actions) {
    QPushButton* b = button(a.caption);
    // Action() finds the button again by this object name, so components must be distinct within a
    // kind for each to be reachable.
    b->setObjectName(a.component);
    actions_.push_back(b);
    // run is copied into the lambda, so a click does not depend on the loop variable. The action
    // gets the whole window and works through its public members.
    connect(b, &QPushButton::clicked, this, [this, run = a.run] { Guarded([&] { run(*this); }); });
  }
  spSkinButton4 = button(QStringLiteral("返回"));
  filters->ButtonRow()->addStretch();
  if (!kind.hint.isEmpty()) {
    auto* hint = new QLabel(kind.hint, this);
    hint->setStyleSheet(QStringLiteral("color: red"));
    filters->ButtonRow()->addWidget(hint);
  }
  // Never shown, but connected below to the same query as 查询, so code can start that query by
  // pressing it.
  BitBtn1 = new QPushButton(this);
  BitBtn1->hide();

  dbgrid3 = new DBGridEh(this);
  dbgrid3->SetColumns(GridColumnsOf(kind.headerColumns));
  dbgrid3->SetRowSelect(true);
  dbgrid3->SetWheelAsArrowKeys(kind.wheelMovesRows);
  dbgrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sb1 = TotalsBar(this, kind.quantityCaption, kind.amountCaption);

  pg1 = new QTabWidget(this);
  DBGrid2 = new DBGridEh(pg1);
  DBGrid2->SetColumns(GridColumnsOf(kind.lineColumns));
  DBGrid2->SetRowSelect(true);
  DBGrid2->SetWheelAsArrowKeys(kind.wheelMovesRows);
  DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pg1->addTab(DBGrid2, kind.linesTab);
  // Set to null before the attachments test, because the code below checks DBGrid1 and hands the
  // four buttons to ConnectGuarded even for kinds without attachments.
  DBGrid1 = nullptr;
  spSkinButton10 = spSkinButton11 = spSkinButton12 = spSkinButton13 = nullptr;
  if (kind.attachments.Offered()) {
    auto* files = new QWidget(pg1);
    auto* fileButtons = new QHBoxLayout;
    auto fileButton = [&](const QString& caption) {
      auto* b = new QPushButton(caption, files);
      fileButtons->addWidget(b);
      return b;
    };
    spSkinButton10 = fileButton(QStringLiteral("添加文件"));
    spSkinButton11 = fileButton(QStringLiteral("删除文件"));
    spSkinButton12 = fileButton(QStringLiteral("打开文件"));
    spSkinButton13 = fileButton(QStringLiteral("打开文件所在目录"));
    fileButtons->addStretch();
    DBGrid1 = new DBGridEh(files);
    DBGrid1->SetColumns(GridColumnsOf(kind.fileColumns));
    DBGrid1->SetRowSelect(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(2, 2, 2, 2);
    filesLayout->addLayout(fileButtons);
    filesLayout->addWidget(DBGrid1);
    pg1->addTab(files, QStringLiteral("相关文件"));
  }

  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(Group(kind.headerGroup, split, dbgrid3, sb1));
  split->addWidget(Group(kind.linesGroup, split, pg1));
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addWidget(split, 1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  // Each grid is bound once to a query that the window owns. Later reads reopen those same query
  // objects, so the binding is not repeated.
  dbgrid3->SetDataSet(&List());
  DBGrid2->SetDataSet(&Lines());
  if (DBGrid1) DBGrid1->SetDataSet(&Files());

  ConnectGuarded(spSkinButton5, this, &TDocListForm::spSkinButton5Click);
  ConnectGuarded(BitBtn1, this, &TDocListForm::BitBtn1Click);
  ConnectGuarded(spSkinButton2, this, &TDocListForm::spSkinButton2Click);
  ConnectGuarded(spSkinButton6, this, &TDocListForm::spSkinButton6Click);
  ConnectGuarded(spSkinButton1, this, &TDocListForm::spSkinButton1Click);
  ConnectGuarded(BitBtn4, this, &TDocListForm::BitBtn4Click);
  ConnectGuarded(spSkinButton3, this, &TDocListForm::spSkinButton3Click);
  ConnectGuarded(spSkinButton4, this, &TDocListForm::spSkinButton4Click);
  ConnectGuarded(spSkinButton10, this, &TDocListForm::spSkinButton10Click);
  ConnectGuarded(spSkinButton11, this, &TDocListForm::spSkinButton11Click);
  ConnectGuarded(spSkinButton12, this, &TDocListForm::spSkinButton12Click);
  ConnectGuarded(spSkinButton13, this, &TDocListForm::spSkinButton13Click);
  connect(dbgrid3, &DBGridEh::CellClick, this, [this] { Guarded([&] { dbgrid3CellClick(); }); });
  // The lines below always belong to the current row, however it moved.
  connect(&List(), &Query::CurrentChanged, this, [this] { Guarded([&] { ShowCurrentLines(); }); });
}

QLineEdit* TDocListForm::Field(const QString& component) const { return filters->Edit(component); }
QComboBox* TDocListForm::Combo(const QString& component) const { return filters->Combo(component); }

// Searches only the kind's own actions, not the fixed buttons, and gives null for an unknown
// component.
QPushButton* TDocListForm::Action(const QString& component) const {
  for (QPushButton* b : actions_)
    if (b->objectName() == component) return b;
  return nullptr;
}

// Gives an empty text when the list is closed or has no rows. ShowCurrentLines relies on this: it
// then reopens the lines for an empty number instead of leaving those of the previous document on
// screen.
QString TDocListForm::CurrentNumber() const {
  const DataSet& list = List();
  if (!list.Active() || list.IsEmpty()) return QString();
  return list.AsString(kind_.doc->numberColumn);
}

// The panel must be set up first, because the query takes its conditions from the dates and combos
// as they then stand.
void TDocListForm::FormShow() {
  filters->ReadOpening(dbhouse->adoconn, *reads_, kDaysBack);
  BitBtn1Click();
}

void TDocListForm::spSkinButton5Click() { BitBtn1Click(); }

void TDocListForm::BitBtn1Click() {
  filters->ReadQuery(dbhouse->adoconn, *reads_, [&] { ReadList(); });
}

// Runs inside the panel's ReadQuery, which handles what is thrown here. A date field without a
// valid date ends the run early: the message has been shown, the header list is closed, and the
// lines are read for no document.
void TDocListForm::ReadList() {
  DocConditions conditions;
  if (!BuildConditions(kind_.filters, filters->Values(), conditions)) {
    List().Close();
    ShowCurrentLines();
    return;
  }
  DocTotals totals;
  try {
    totals = OpenDocList(List(), *totals_, *kind_.doc, conditions);
  } catch (...) {
    // A list that could not be read has no totals or lines of an earlier run beside it.
    ClearTotals(sb1);
    Lines().Close();
    // Rethrown after the cleanup so that the surrounding read still learns of the failure.
    throw;
  }
  ShowTotals(sb1, totals.quantity, totals.amount);
  ShowCurrentLines();
}

// The lines are a separate read from the list, so a failure here is recorded under Undone::Lines
// and the headers stay usable. The files are part of the same read: if the lines cannot be opened,
// the files are not read either.
void TDocListForm::ShowCurrentLines() {
  const QString number = CurrentNumber();
  reads_->Read(Undone::Lines, [&] {
    OpenDocLines(Lines(), kind_.doc->lineTable, kind_.doc->numberColumn, number);
    if (kind_.attachments.Offered()) ShowFiles(number);
  });
}

// The query replaces the rows, so the place is found again by document number and not by row
// position. Without relocate the list stays where the query left it.
void TDocListForm::Requery(bool relocate) {
  BitBtn1Click();
  if (relocate) List().Locate(kind_.doc->numberColumn, SelectedKey, true);
}

void TDocListForm::dbgrid3CellClick() {
  const QString number = CurrentNumber();
  // A click in a closed or empty grid leaves SelectedKey as it was.
  if (!List().Active() || List().IsEmpty()) return;
  SelectedKey = number;
  ShowCurrentLines();
}

void TDocListForm::spSkinButton2Click() {
  ThenReadAgain(
      [&] {
        // Pressing the hidden ini button starts the editor on a fresh document. A kind without an
        // editor opens nothing, yet the list is still read again.
        if (kind_.editor) RunDocEditor(kind_.editor(this), [](TDocEditForm& e) { e.ini->click(); });
      },
      [&] { Requery(false); });
}

void TDocListForm::spSkinButton6Click() {
  if (!List().Active() || List().IsEmpty() || !kind_.editor) return;
  // The current row, however it was reached, is edited; the list then goes
  // back to the row last clicked (SelectedKey), which only a click sets.
  const QString number = CurrentNumber();
  ThenReadAgain(
      [&] { RunDocEditor(kind_.editor(this), [&](TDocEditForm& e) { e.LoadStored(number); }); },
      [&] { Requery(true); });
}

void TDocListForm::spSkinButton1Click() {
  if (!List().Active() || List().IsEmpty() || !kind_.deletion.Offered()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"))) return;
  // A refused delete (a return names the note) shows why and changes nothing.
  if (!ShowingRefusals([&] { DeleteDocument(dbhouse->adoconn, kind_.deletion, CurrentNumber()); }))
    return;
  BitBtn1Click();
}

// Fills in the party field and moves on to the first date, but runs no query; that waits for 查询. A
// kind with this lookup must also have a date field named Edit2, as its edit is used without a
// test.
void TDocListForm::BitBtn4Click() {
  if (!BitBtn4) return;  // a kind without the lookup
  const std::optional<QString> party =
      LookupFilterParty(this, kind_.doc->party == PartyKind::Supplier, Edit4->text(),
                        kind_.lookupTakesCode, Edit2->Edit(), BitBtn4);
  if (party) {
    Edit4->setText(*party);
    Edit2->Edit()->setFocus();
  }
}

// Exports the header list with the upper grid's columns; the lines below are not included.
void TDocListForm::spSkinButton3Click() { GridEhToXls(&List(), *dbgrid3); }

void TDocListForm::spSkinButton4Click() { close(); }

// --- attachments -------------------------------------------------------------------

AttachmentStore TDocListForm::Attachments() const {
  return AttachmentStore(kind_.attachments, dbhouse->adoconn,
                         ProgramFolder() + QStringLiteral("path"));
}

// Uses the same reader as the lines, but with the attachment table's own number column, which may
// be named differently from the document's.
void TDocListForm::ShowFiles(const QString& number) {
  OpenDocLines(Files(), kind_.attachments.table, kind_.attachments.numberColumn, number);
}

void TDocListForm::spSkinButton10Click() {
  if (!kind_.attachments.Offered() || !List().Active() || List().IsEmpty()) return;
  // Fixed before the dialog opens, so the file is stored under the document it was opened for.
  // Cancelling the dialog stores nothing.
  const QString number = CurrentNumber();
  TAttachmentChoice choice;
  if (!TFormxzddwj::Choose(this, kind_.attachments.numberLabel, number, choice)) return;
  Attachments().Add({number, choice.path, choice.name, choice.remark}, OperatorName,
                    QDate::currentDate());
  ShowFiles(number);
}

void TDocListForm::spSkinButton11Click() {
  if (!kind_.attachments.Offered() || !Files().Active() || Files().IsEmpty()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"))) return;
  // Read from the file's own row before that row is removed, since ShowFiles needs the number
  // afterwards. The row to remove is identified by iid and not by its file name.
  const QString number = Files().AsString(kind_.attachments.numberColumn);
  Attachments().Remove(Files().AsInteger(QStringLiteral("iid")));
  ShowFiles(number);
}

void TDocListForm::spSkinButton12Click() {
  if (!kind_.attachments.Offered() || !Files().Active() || Files().IsEmpty()) return;
  Dialogs::Get().ShellOpen(Files().AsString(QStringLiteral("wjpath")));
}

void TDocListForm::spSkinButton13Click() {
  if (!kind_.attachments.Offered() || !Files().Active() || Files().IsEmpty()) return;
  // Opens the folder kept for the document's number, which does not depend on which of its files
  // is selected.
  Dialogs::Get().ShellOpen(
      Attachments().FolderOf(Files().AsString(kind_.attachments.numberColumn)));
}

void TDocListForm::FormClose() {
  Lines().Close();
  List().Close();
  Files().Close();
}
