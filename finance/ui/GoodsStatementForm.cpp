/*
 * Runs a query window over goods lines: the filter fields become conditions, the conditions become
 * SQL, and one dataset feeds the grid, the print and the export. Opening the window and pressing
 * the query button both end in ReadLines, which also starts the count that fills the totals bar.
 * Print and export work on the rows last read, not on the filter fields as they stand now, so they
 * do nothing until a query has returned rows.
 */
#include "finance/ui/GoodsStatementForm.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "documents/ui/DocFamilyUi.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/ReadOnlyGrid.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowReads.h"
#include "shell/Global.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

namespace {

// Handed to the filter panel once, when the window is shown; later queries take the dates from the
// fields.
const int kDaysBack = 30;

// The first argument of each column is the field it reads, so the SQL built by GoodsStatementStore
// has to return these names. The third column takes its field from the kind as well as its title.
std::vector<GridColumn> StatementColumns(const GoodsStatementKind& kind) {
  return {GridColumn(QStringLiteral("khbh"), kind.partyCodeTitle, 80),
          GridColumn(QStringLiteral("khmc"), kind.partyNameTitle, 160),
          GridColumn(kind.numberColumn, kind.numberTitle, 110),
          GridColumn(QStringLiteral("spbh"), QStringLiteral("商品编号"), 90),
          GridColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 140),
          GridColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100),
          GridColumn(QStringLiteral("dw"), QStringLiteral("单位"), 50),
          GridColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70),
          GridColumn(QStringLiteral("dj"), QStringLiteral("单价"), 70),
          GridColumn(QStringLiteral("je"), QStringLiteral("金额"), 80),
          GridColumn(QStringLiteral("drq"), QStringLiteral("日期"), 90),
          GridColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 70),
          GridColumn(QStringLiteral("bzsm"), QStringLiteral("备注"), 140),
          GridColumn(QStringLiteral("ddbh"), QStringLiteral("订单编号"), 110)};
}

}  // namespace

// The form keeps a reference to kind, not a copy, so the kind must outlive the window.
TGoodsStatementForm::TGoodsStatementForm(const GoodsStatementKind& kind, QWidget* parent)
    : TMdiChildForm(parent), kind_(kind), lines_(&dbhouse->adoconn) {
  setWindowTitle(kind.caption);
  lines_.SetFetchOnDemand(true);
  // The period's lines by note number: the first screen without sorting the
  // whole period first.
  lines_.SetFirstScreenAlone(true);
  filters = new DocFilterPanel(kind.filters, this);
  // The panel creates the filter fields from kind.filters; these pointers are only looked up by
  // component name and so must come after it. The party field's name differs by kind and is taken
  // from there.
  Edit4 = filters->Edit(kind.filters.partyComponent);
  Edit2 = filters->Date(QStringLiteral("Edit2"));
  Edit3 = filters->Date(QStringLiteral("Edit3"));
  Edit6 = filters->Edit(QStringLiteral("Edit6"));
  Edit1 = filters->Edit(QStringLiteral("Edit1"));
  ComboBox1 = filters->Combo(QStringLiteral("ComboBox1"));

  // Buttons stand in the row in the order of these calls; the stretch added after the last one
  // keeps them together on the left.
  auto button = [this](const QString& caption) {
    auto* b = new QPushButton(caption, this);
    filters->ButtonRow()->addWidget(b);
    return b;
  };
  spSkinButton5 = button(QStringLiteral("查询"));
  spSkinButton1 = button(QStringLiteral("对帐单打印"));
  spSkinButton3 = button(QStringLiteral("导出Excel"));
  spSkinButton2 = button(QStringLiteral("对帐单设计"));
  spSkinButton4 = button(QStringLiteral("返回"));
  filters->ButtonRow()->addStretch();
  BitBtn1 = new QPushButton(this);
  BitBtn1->hide();

  DBGrid2 = MakeReadOnlyGrid(this, StatementColumns(kind));
  DBGrid2->SetDataSet(&lines_);
  sb1 = TotalsBar(this, QStringLiteral("总数量"), QStringLiteral("总金额"));
  totals_ = new FollowingTotals(dbhouse->adoconn, this);
  totals_->PlaceInPanel(sb1, 1, QStringLiteral("expr1001"));
  totals_->PlaceInPanel(sb1, 3, QStringLiteral("expr1002"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addWidget(DBGrid2, 1);
  layout->addWidget(sb1);
  // reads_ is null until this line, and FormShow and every query dereference it.
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  ConnectGuarded(spSkinButton5, this, &TGoodsStatementForm::spSkinButton5Click);
  ConnectGuarded(BitBtn1, this, &TGoodsStatementForm::BitBtn1Click);
  ConnectGuarded(spSkinButton1, this, &TGoodsStatementForm::spSkinButton1Click);
  ConnectGuarded(spSkinButton3, this, &TGoodsStatementForm::spSkinButton3Click);
  ConnectGuarded(spSkinButton2, this, &TGoodsStatementForm::spSkinButton2Click);
  ConnectGuarded(spSkinButton4, this, &TGoodsStatementForm::spSkinButton4Click);
}

// The opening reads come first because the query that follows takes its conditions from the filter
// fields.
void TGoodsStatementForm::FormShow() {
  filters->ReadOpening(dbhouse->adoconn, *reads_, kDaysBack);
  BitBtn1Click();
}

void TGoodsStatementForm::spSkinButton5Click() { BitBtn1Click(); }

// The one way into ReadLines: the visible query button, the hidden one and FormShow all pass
// through here, so each query runs under the panel's ReadQuery.
void TGoodsStatementForm::BitBtn1Click() {
  filters->ReadQuery(dbhouse->adoconn, *reads_, [&] { ReadLines(); });
}

void TGoodsStatementForm::ReadLines() {
  // A date that is no date is named before anything runs: the lines and
  // totals shown stay those of the last query.
  DocConditions typed;
  if (!BuildConditions(kind_.filters, filters->Values(), typed)) return;
  GoodsStatementStore store(dbhouse->adoconn, kind_);
  // The old rows are closed only after the typed conditions were accepted. The parameters are
  // cleared before the new ones are set, so a condition used last time and left blank now leaves
  // no value behind.
  lines_.Close();
  const DocConditions conditions = store.PeriodOf(typed);
  lines_.SetSQL(store.LinesSql(conditions));
  lines_.ClearParams();
  for (const auto& [name, value] : conditions.params) lines_.SetParam(name, value);
  // The totals of years of lines follow the first screen.
  totals_->Start([&] {
    lines_.Open();
    return store.LineTotals(conditions);
  });
}

void TGoodsStatementForm::spSkinButton1Click() {
  // The statement is the grid's lines in the grid's order: nothing listed, nothing printed.
  if (!lines_.Active() || lines_.IsEmpty()) return;
  // This variable is shared beyond the form, so it is set again for each print, before the job
  // runs, and not relied on from an earlier one.
  PrintDocKind = dkAccountStatement;
  // Behind another program's lock the print the user clicked was not done.
  const ActionNamed printing(spSkinButton1->text());
  const WaitCursor wait;
  // The job below is given only a template file and no rows, so the buffers must be filled before
  // it starts. ShowingRefusals covers the preview alone, not this fill.
  GoodsStatementStore(dbhouse->adoconn, kind_)
      .FillPrintBuffers(lines_, OperatorName,
                        {AppGlobal->strgsmc, AppGlobal->strgsdh, AppGlobal->strgsdz});
  ShowingRefusals([&] { PrintJob(kind_.templateFile).Preview(this); });
}

void TGoodsStatementForm::spSkinButton3Click() {
  if (!lines_.Active() || lines_.IsEmpty()) return;
  GridEhToXls(&lines_, *DBGrid2);
}

void TGoodsStatementForm::spSkinButton2Click() { PrintJob::Design(kind_.templateFile, this); }

void TGoodsStatementForm::spSkinButton4Click() { close(); }

// A count may still be under way when the window closes, so it is given up before the lines are
// closed.
void TGoodsStatementForm::FormClose() {
  totals_->Abandon();
  lines_.Close();
}
