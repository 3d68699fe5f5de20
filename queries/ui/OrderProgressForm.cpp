/*
 * Runs one order progress query and turns an order's outstanding lines into a new note. The query
 * button, the radio buttons and the first show all end in BitBtn1Click, which has the filter panel
 * call ReadRows. ReadRows builds the SQL from the typed conditions and the chosen view, opens the
 * rows on demand and starts the totals beside them. The conversion works on the current row and on
 * the conditions of the last run, kept in ranConditions_, then queries again.
 */
#include "queries/ui/OrderProgressForm.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "documents/ui/DocConvert.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocFamilyUi.h"
#include "masterdata/ui/PartySearch.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/ReadOnlyGrid.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ProgressBarSink.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

namespace {
const int kDaysBack = 15;
}  // namespace

TOrderProgressForm::TOrderProgressForm(const OrderProgressKind& kind, QWidget* parent)
    : TMdiChildForm(parent), kind_(kind), rows_(&dbhouse->adoconn) {
  setWindowTitle(kind.caption);
  rows_.SetFetchOnDemand(true);
  filters = new DocFilterPanel(kind.filters, this);
  Edit4 = filters->Edit(kind.filters.partyComponent);
  BitBtn4 = filters->LookupButton();
  Edit2 = filters->Date(QStringLiteral("Edit2"));
  Edit3 = filters->Date(QStringLiteral("Edit3"));

  auto* views = new QButtonGroup(this);
  rb1 = new QRadioButton(kind.viewCaptions[0], this);
  rb2 = new QRadioButton(kind.viewCaptions[1], this);
  rb3 = new QRadioButton(kind.viewCaptions[2], this);
  for (QRadioButton* rb : {rb1, rb2, rb3}) {
    views->addButton(rb);
    filters->ButtonRow()->addWidget(rb);
  }
  // Checked before the handlers are connected below, so building the window starts no query; the
  // first run comes from FormShow.
  rb1->setChecked(true);
  auto button = [this](const QString& caption) {
    auto* b = new QPushButton(caption, this);
    filters->ButtonRow()->addWidget(b);
    return b;
  };
  spSkinButton5 = button(QStringLiteral("查询"));
  spSkinButton1 = button(kind.convertCaption);
  // The window opens in the view of all lines, where no conversion is offered; rb3Click shows the
  // button.
  spSkinButton1->hide();
  spSkinButton3 = button(QStringLiteral("导出Excel"));
  spSkinButton4 = button(QStringLiteral("返回"));
  filters->ButtonRow()->addStretch();
  pg1 = nullptr;
  if (kind.convertsFromWorkTable) {
    pg1 = new QProgressBar(this);
    pg1->setValue(0);
    pg1->setTextVisible(false);
    pg1->setMaximumWidth(200);
    // Idle, an empty bar beside the fields would look like one of them.
    pg1->hide();
    filters->ButtonRow()->addWidget(pg1);
  }
  BitBtn1 = new QPushButton(this);
  BitBtn1->hide();

  DBGrid2 = MakeReadOnlyGrid(this, GridColumnsOf(kind.columns));
  DBGrid2->SetDataSet(&rows_);
  sb1 = new StatusPanels(this);
  sb1->setSizeGripEnabled(false);
  totals_ = new FollowingTotals(dbhouse->adoconn, this);
  // Captions take the even panels and figures the odd ones: i = 0 puts expr1001 in panel 1, i = 3
  // puts expr1004 in panel 7.
  for (int i = 0; i < 4; ++i) {
    sb1->AddPanel(110, false, kind.totalsCaptions[i]);
    sb1->AddPanel(110, true);
    totals_->PlaceInPanel(sb1, 2 * i + 1, QStringLiteral("expr100%1").arg(i + 1));
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addWidget(DBGrid2, 1);
  layout->addWidget(sb1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  ConnectGuarded(BitBtn4, this, &TOrderProgressForm::BitBtn4Click);
  ConnectGuarded(spSkinButton5, this, &TOrderProgressForm::spSkinButton5Click);
  ConnectGuarded(rb1, this, &TOrderProgressForm::rb1Click);
  ConnectGuarded(rb2, this, &TOrderProgressForm::rb2Click);
  ConnectGuarded(rb3, this, &TOrderProgressForm::rb3Click);
  ConnectGuarded(BitBtn1, this, &TOrderProgressForm::BitBtn1Click);
  ConnectGuarded(spSkinButton1, this, &TOrderProgressForm::spSkinButton1Click);
  ConnectGuarded(spSkinButton3, this, &TOrderProgressForm::spSkinButton3Click);
  ConnectGuarded(spSkinButton4, this, &TOrderProgressForm::spSkinButton4Click);
}

ProgressView TOrderProgressForm::View() const {
  // With neither rb2 nor rb3 checked the view is All, so rb1 itself need not be asked.
  if (rb2->isChecked()) return ProgressView::Finished;
  if (rb3->isChecked()) return ProgressView::Outstanding;
  return ProgressView::All;
}

void TOrderProgressForm::FormShow() {
  filters->ReadOpening(dbhouse->adoconn, *reads_, kDaysBack);
  BitBtn1Click();
}

void TOrderProgressForm::BitBtn4Click() {
  PartySearchOptions options;
  if (kind_.supplier) {
    // Suppliers: the code by prefix, name and initials anywhere; a search
    // that finds nothing says so and the focus stays.
    options.match = SearchMatch::CodePrefix;
    options.noHitMessage = NoPartyFoundMessage();
  } else {
    options.match = SearchMatch::AllPrefix;
    options.nameField = Edit2->Edit();
  }
  options.searchButton = BitBtn4;
  const std::optional<PartyChoice> party = SearchParty(
      this, kind_.supplier ? PartyKind::Supplier : PartyKind::Customer, Edit4->text(), options);
  // Without a chosen party the typed text stays as it is.
  if (!party) return;
  Edit4->setText(party->name);
  if (!kind_.supplier) Edit2->Edit()->setFocus();
}

void TOrderProgressForm::spSkinButton5Click() { BitBtn1Click(); }

void TOrderProgressForm::rb1Click() {
  spSkinButton1->hide();
  BitBtn1Click();
}

// Both views hide the conversion; which one is queried depends on the checked button that View
// reads, not on the handler that ran.
void TOrderProgressForm::rb2Click() { rb1Click(); }

void TOrderProgressForm::rb3Click() {
  spSkinButton1->show();
  BitBtn1Click();
}

void TOrderProgressForm::BitBtn1Click() {
  filters->ReadQuery(dbhouse->adoconn, *reads_, [&] { ReadRows(); });
}

void TOrderProgressForm::ReadRows() {
  // A date that is no date is named before anything runs: the last run's
  // rows stay in the grid.
  DocConditions typed;
  if (!BuildConditions(kind_.filters, filters->Values(), typed)) return;
  OrderProgressStore store(dbhouse->adoconn, kind_);
  rows_.Close();
  const DocConditions conditions = store.PeriodOf(typed);
  // Kept for the conversion, which must fill its work table for the rows shown even if the fields
  // were edited since. A bad date returns above, before this is replaced, so it still matches the
  // rows left in the grid.
  ranConditions_ = conditions;
  // Read once, so the rows and their totals are of the same view.
  const ProgressView view = View();
  rows_.SetSQL(store.RowsSql(conditions, view));
  // Parameters of the previous run are dropped, leaving just those this statement is given.
  rows_.ClearParams();
  for (const auto& [name, value] : store.RowsParams(conditions)) rows_.SetParam(name, value);
  // The totals of years of lines follow the first screen.
  totals_->Start([&] {
    rows_.Open();
    return store.TotalsStatement(conditions, view);
  });
}

void TOrderProgressForm::spSkinButton1Click() {
  if (!rows_.Active() || rows_.IsEmpty()) return;
  // Copied out now, because the rerun closes these rows before it looks for the order again.
  const QString number = rows_.AsString(kind_.numberColumn);
  // The editor saves the note by itself; whatever it did, the query runs
  // again and comes back to the converted order where it is still listed (an
  // order no longer listed is found missing without reading every line).
  auto rerun = [&] {
    const WaitCursor wait;
    BitBtn1Click();
    if (!kind_.convertsFromWorkTable) return;
    rows_.Locate(kind_.numberColumn, number);
  };
  // The bar is created only for kinds that convert from a work table, so its presence decides
  // whether one is filled.
  if (pg1) {
    pg1->show();
    // Resets and hides the bar on every way out of this block; an exception from the fill also
    // leaves the handler, so no editor opens on a partly filled table.
    const auto hide = qScopeGuard([this] {
      pg1->setValue(0);
      pg1->hide();
    });
    ProgressBarSink progress(pg1);
    // The work table feeds the note's editor: behind a lock the note was not opened.
    const ActionNamed opening(Undone::Open);
    OrderProgressStore(dbhouse->adoconn, kind_).FillWorkTable(ranConditions_, number, progress);
  }
  // failed starts true and is cleared only once RunConversion has returned, so an exception leaves
  // it set. A result of true reruns the query through ran, an exception through failed; a plain
  // false leaves the rows as they are.
  bool ran = false, failed = true;
  ThenReadAgain(
      [&] {
        ran = RunConversion(this, kind_.conversion, DocEditorOf(kind_.editorUnit), number);
        failed = false;
      },
      [&] {
        if (ran || failed) rerun();
      });
}

void TOrderProgressForm::spSkinButton3Click() {
  // With no query open or no rows found, no export is started.
  if (!rows_.Active() || rows_.IsEmpty()) return;
  GridEhToXls(&rows_, *DBGrid2);
}

void TOrderProgressForm::spSkinButton4Click() { close(); }

void TOrderProgressForm::FormClose() {
  // The count started beside the rows is given up before the rows themselves are closed.
  totals_->Abandon();
  rows_.Close();
}
