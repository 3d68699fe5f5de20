/*
 * Builds and runs a window that lists one kind's documents by period and filters, lets the user
 * tick rows, and changes the status of, deletes or prints the ticked ones together. A query fills
 * List(), and each change of its current row fills Lines() with that document's lines. The three
 * batch actions first pass TickGuard, which posts a tick still being edited and then asks the
 * DocBatchStore whether anything is ticked. Each then works under a progress window whose stop
 * button raises RunStopped, caught on the spot as a quiet end.
 */
#include "documents/ui/DocBatchForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/DocDelete.h"
#include "documents/DocListStore.h"
#include "documents/DocPeriod.h"
#include "documents/ui/DocFamilyUi.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/PendingEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowReads.h"
#include "shell/Global.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/ztts.h"

namespace {
const int kDaysBack = 30;
}

// What the kind does not offer stays nullptr: the buttons made by the lambda below, and DBGrid2
// for a kind without line columns. Code that uses DBGrid2 or BitBtn4 tests the pointer first.
TDocBatchForm::TDocBatchForm(const DocBatchKind& kind, QWidget* parent)
    : TMdiChildForm(parent), kind_(kind) {
  setWindowTitle(kind.caption);
  headers_->SetFetchOnDemand(true);  // the headers of years: read as the grid shows them
  filters = new DocFilterPanel(kind.filters, this);
  // These members only point at fields inside the filter panel, so the panel has to be built
  // before them.
  Edit4 = filters->Edit(kind.filters.partyComponent);
  Edit2 = filters->Date(QStringLiteral("Edit2"));
  Edit3 = filters->Date(QStringLiteral("Edit3"));
  BitBtn4 = filters->LookupButton();
  auto button = [this](bool offered, const QString& caption) -> QPushButton* {
    if (!offered) return nullptr;
    auto* b = new QPushButton(caption, this);
    filters->ButtonRow()->addWidget(b);
    return b;
  };
  spSkinButton5 = button(true, QStringLiteral("查询"));
  spSkinButton2 = button(kind.changesStatus, QStringLiteral("批量变更状态"));
  spSkinButton6 = button(kind.deletion.Offered(), QStringLiteral("批量删除"));
  spSkinButton1 = button(kind.prints, QStringLiteral("批量打印"));
  spSkinButton4 = button(true, QStringLiteral("返回"));
  filters->ButtonRow()->addStretch();

  cb1 = new QCheckBox(QStringLiteral("全选"), this);
  auto* hint = new QLabel(QStringLiteral("提示：请先钩选下面列表中的记录！"), this);
  hint->setStyleSheet(QStringLiteral("color: red"));
  auto* tickRow = new QHBoxLayout;
  tickRow->addWidget(cb1);
  tickRow->addWidget(hint);
  tickRow->addStretch();

  dbgrid3 = new DBGridEh(this);
  dbgrid3->SetColumns(GridColumnsOf(kind.headerColumns));
  dbgrid3->SetRowSelect(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addLayout(tickRow);
  layout->addWidget(dbgrid3, 3);
  dbgrid3->SetDataSet(&List());
  // A null DBGrid2 is the mark of a kind without a line list; ShowCurrentLines and
  // dbgrid3CellClick both return early on it.
  DBGrid2 = nullptr;
  if (!kind.lineColumns.empty()) {
    DBGrid2 = new DBGridEh(this);
    DBGrid2->SetColumns(GridColumnsOf(kind.lineColumns));
    DBGrid2->SetRowSelect(true);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* lines = new QGroupBox(kind.linesGroup, this);
    auto* lineLayout = new QVBoxLayout(lines);
    lineLayout->addWidget(DBGrid2);
    layout->addWidget(lines, 2);
    DBGrid2->SetDataSet(&Lines());
  }
  // Set before the signals below are connected, because ShowCurrentLines reads through reads_ as
  // soon as the list's current row changes.
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  ConnectGuarded(spSkinButton5, this, &TDocBatchForm::BitBtn1Click);
  ConnectGuarded(spSkinButton2, this, &TDocBatchForm::spSkinButton2Click);
  ConnectGuarded(spSkinButton6, this, &TDocBatchForm::spSkinButton6Click);
  ConnectGuarded(spSkinButton1, this, &TDocBatchForm::spSkinButton1Click);
  ConnectGuarded(BitBtn4, this, &TDocBatchForm::BitBtn4Click);
  ConnectGuarded(cb1, this, &TDocBatchForm::cb1Click);
  connect(spSkinButton4, &QPushButton::clicked, this, &QWidget::close);
  connect(dbgrid3, &DBGridEh::CellClick, this, [this] { Guarded([&] { dbgrid3CellClick(); }); });
  // Moves of the current row that are not clicks also have to bring up the right lines, so the
  // lines follow the data set's signal as well as CellClick.
  connect(&List(), &Query::CurrentChanged, this, [this] { Guarded([&] { ShowCurrentLines(); }); });
}

QLineEdit* TDocBatchForm::Field(const QString& component) const { return filters->Edit(component); }
QComboBox* TDocBatchForm::Combo(const QString& component) const {
  return filters->Combo(component);
}
// Builds a new store on each call. A caller that needs several steps on the same one, as the print
// does, keeps it in a local variable.
DocBatchStore TDocBatchForm::Store() const {
  return DocBatchStore(*kind_.doc, dbhouse->adoconn, *AppGlobal);
}

// The opening read comes first, because the query that follows takes its dates and filters from
// the fields.
void TDocBatchForm::FormShow() {
  filters->ReadOpening(dbhouse->adoconn, *reads_, kDaysBack);
  BitBtn1Click();
}

void TDocBatchForm::BitBtn1Click() {
  filters->ReadQuery(dbhouse->adoconn, *reads_, [&] { ReadList(); });
}

// The order is: 全选 off, dates read, old ticks of that period cleared, conditions built, list
// reopened. A date that cannot be read returns before ClearTicks runs.
void TDocBatchForm::ReadList() {
  // setChecked does not emit clicked, so the handler is called by hand to take the ticks off the
  // rows still listed.
  if (cb1->isChecked()) {
    cb1->setChecked(false);
    cb1Click();
  }
  QDate from, to;
  if (!Edit2->ReadDate(from) || !Edit3->ReadDate(to)) return;
  Store().ClearTicks(from, to);
  DocConditions conditions;
  if (!BuildConditions(kind_.filters, filters->Values(), conditions)) return;
  DataSet& list = List();
  list.Close();
  // PeriodRead returns the conditions the statement is built from. The parameters bound below must
  // come from this returned set, or names in the SQL and bound values could differ.
  conditions =
      PeriodRead(dbhouse->adoconn, kind_.doc->headerTable, conditions, kind_.doc->ListOrder());
  list.SetSQL(ListSql(kind_.doc->headerTable, conditions, kind_.doc->ListOrder()));
  for (const auto& [name, value] : conditions.params) list.SetParam(name, value);
  list.Open();
}

void TDocBatchForm::ShowCurrentLines() {
  if (!DBGrid2) return;
  const DataSet& list = List();
  // A closed or empty list gives an empty number, and the read is still made with it instead of
  // leaving the last document's lines in place.
  const QString number =
      list.Active() && !list.IsEmpty() ? list.AsString(kind_.doc->numberColumn) : QString();
  reads_->Read(Undone::Lines, [&] {
    OpenDocLines(Lines(), kind_.doc->lineTable, kind_.doc->numberColumn, number);
  });
}

void TDocBatchForm::dbgrid3CellClick() {
  // Without a line list a click only moves the row (and ticks it).
  if (!DBGrid2 || !List().Active() || List().IsEmpty()) return;
  SelectedKey = List().AsString(kind_.doc->numberColumn);
  ShowCurrentLines();
}

// When the click arrives the box already shows its new state, so isChecked() is the state the rows
// should get. A failure turns the box back and is thrown on, which also stops a query that called
// this from ReadList.
void TDocBatchForm::cb1Click() {
  if (!List().Active() || List().IsEmpty()) return;
  const WaitCursor wait;
  try {
    ProgressAfterAMoment progress(cb1->isChecked() ? QStringLiteral("正在钩选全部单据，请稍候…")
                                                   : QStringLiteral("正在取消全部钩选，请稍候…"));
    Store().TickListed(List(), cb1->isChecked(), progress);
  } catch (...) {
    // Nothing was ticked: the box says why, and 全选 shows what is stored.
    cb1->setChecked(!cb1->isChecked());
    throw;
  }
}

bool TDocBatchForm::TickGuard() {
  DataSet& list = List();
  if (!list.Active() || list.IsEmpty()) return false;
  // Posting comes before the question to the store: a tick just made in the grid may still be an
  // open edit, and asking first could miss it.
  if (!PostPendingEdit(list)) return false;
  if (Store().AnyTicked(list)) return true;
  ShowMessage(QStringLiteral("至少要钩选一条记录！"));
  return false;
}

// Works in two phases: the look for a ticked row, then the prompt, whose callback makes the
// change. The inner block ends the first phase's ActionNamed before the prompt opens.
void TDocBatchForm::spSkinButton2Click() {
  const WaitCursor wait;
  bool ticked = false;
  {
    // The look for a ticked row is the change's first step.
    const ActionNamed changing(Undone::StatusChange);
    ticked = TickGuard();
  }
  if (!ticked) return;
  // The prompt stays open with its status until the change is done. The
  // ticked documents of years in one transaction: a window with 停止 once it
  // lasts, which leaves every status as it was.
  bool stopped = false;
  const bool changed = TFormztts::ChooseStatus(this, [&](const QString& status) {
    const WaitCursor changing;
    ProgressAfterAMoment progress(QStringLiteral("正在变更状态，请稍候…"), StopButton::TakesBack);
    try {
      Store().ChangeStatus(List(), status, progress);
    } catch (const RunStopped&) {
      stopped = true;
    }
  });
  // A stop is caught inside the callback, so ChooseStatus sees a normal return. The flag is what
  // keeps the success message away in that case.
  if (changed && !stopped) ShowMessage(QStringLiteral("变更成功！"));
}

void TDocBatchForm::spSkinButton6Click() {
  if (!List().Active() || List().IsEmpty() || !kind_.deletion.Offered()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除你钩选的所有记录吗？"))) return;
  // The list read again after a failure is part of the delete the user asked for.
  const ActionNamed deleting(Undone::Delete);
  if (!TickGuard()) return;
  // The numbers are taken out of the list before the delete starts; DeleteDocuments works from
  // them and not from the grid's rows.
  const QStringList numbers = Store().Ticked(List());
  // One transaction: 停止 leaves every document stored.
  ProgressAfterAMoment progress(QStringLiteral("正在删除，请稍候…"), StopButton::TakesBack);
  try {
    DeleteDocuments(dbhouse->adoconn, kind_.deletion, numbers, progress);
  } catch (const RunStopped&) {
  } catch (...) {
    List().Refresh();
    throw;
  }
  // Reached after success and after a stop alike; other failures refresh the list in their own
  // branch and then rethrow.
  List().Refresh();
}

void TDocBatchForm::spSkinButton1Click() {
  // Behind another program's lock the print the user clicked was not done.
  const ActionNamed printing(spSkinButton1->text());
  if (!TickGuard()) return;
  // Preparing and asking for the template go through this one store object.
  DocBatchStore store = Store();
  // One transaction: 停止 leaves the page groups and the buffers as they were, and no preview.
  bool stopped = false;
  if (!ShowingRefusals([&] {
        const WaitCursor wait;
        ProgressAfterAMoment progress(QStringLiteral("正在准备打印，请稍候…"),
                                      StopButton::TakesBack);
        try {
          store.PreparePrint(store.Ticked(List()), progress);
        } catch (const RunStopped&) {
          stopped = true;
        }
      }) ||
      stopped)
    return;
  List().First();
  const QString file = store.TemplateFile();
  if (file.isEmpty()) return;  // a paper layout without a template: the buffers only
  // No print context: a print confirmed from this preview marks nothing.
  rmkdst = PrintJob(file);
  // The job is kept in a member, so it outlives this click.
  ShowingRefusals([&] { rmkdst.Preview(this); });
}

// An empty result means no party was chosen, and the filter field and the focus then stay as they
// are.
void TDocBatchForm::BitBtn4Click() {
  if (!BitBtn4) return;  // a kind without the lookup
  const std::optional<QString> party =
      LookupFilterParty(this, kind_.doc->party == PartyKind::Supplier, Edit4->text(),
                        kind_.lookupTakesCode, Edit2->Edit(), BitBtn4);
  if (party) {
    Edit4->setText(*party);
    Edit2->Edit()->setFocus();
  }
}

void TDocBatchForm::FormClose() {
  Lines().Close();
  List().Close();
}
