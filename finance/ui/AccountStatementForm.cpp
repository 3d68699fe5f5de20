/*
 * Runs a two-tab window in which a statement is built for one party or for every party, shown in
 * grids, printed, exported and deleted, with one StatementDirection supplying the titles, the
 * template and the key that separates its rows from the other direction's. The builders and the
 * grids meet only in the work tables: a build fills x_cwmxb and x_cwhzb, and the window then reads
 * them back through statement_, summaries_ and partyRows_. Both tabs share those tables, so a
 * build or a deletion on one tab also rereads the other tab's data. On the batch tab summaries_
 * leads and partyRows_ follows its current row through ShowCurrentParty.
 */
#include "finance/ui/AccountStatementForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "finance/AccountStatementBuilder.h"
#include "finance/AccountStatementPrint.h"
#include "masterdata/ui/PartySearch.h"
#include "platform/db/Rows.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/ReadOnlyGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeys.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ProgressBarSink.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/FocusButton.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

namespace {

// For a statement found in the table when the window opens, after a batch build and after a
// deletion; a fresh single build is shown in display order instead.
const char* const kRowsInEntryOrderSql = "select * from x_cwmxb order by iid ";
// iid breaks ties, so rows with the same pxdrq keep the order in which they were entered.
const char* const kRowsInDisplayOrderSql = "select * from x_cwmxb order by pxdrq, iid";
// The work tables hold the last build of either direction; its summary rows
// carry the direction in bzsm, and a window shows only its own direction's.
const char* const kSummaryCountSql =
    "select count(*),count(*) filter (where bzsm is not :bz) from x_cwhzb";
// The equality also drops rows whose bzsm is null, which kSummaryCountSql counts as not being of
// this direction.
const char* const kSummariesSql = "select * from x_cwhzb where bzsm= :bz order by iid ";
// t0 is bound to 0 by ShowSummaries. A party owing 0.01 is listed here, one at exactly 0 is listed
// by kSettledSql.
const char* const kArrearsSql =
    "select * from x_cwhzb where bzsm= :bz and bqjyje> :t0 order by iid ";
// The complement of kArrearsSql for rows that have a bqjyje: 0 and negative amounts belong here. A
// null passes neither comparison and shows only in the unfiltered list.
const char* const kSettledSql =
    "select * from x_cwhzb where bzsm= :bz and bqjyje<= :t0 order by iid ";
// Has no direction condition of its own: the code comes from a summary row that was already
// selected by direction.
const char* const kPartyRowsSql = "select * from x_cwmxb where khbh= :khbh order by iid ";

// Days from the default start date to today: opened on 31 March, the single tab starts at 1 March.
const int kSingleDaysBack = 30;
const int kBatchDaysBack = 60;

QString Sql(const char* text) { return QString::fromUtf8(text); }

// Subtotal rows in fuchsia, the total row in red.
RowColorFunc StatementColors() {
  // The label in strdrq decides, not the row's position, so the colors stay right when the rows
  // are in another order. A row with any other text there keeps the default colors.
  return [](const DataSet& data, int row) {
    RowColors colors;
    const QString label = data.ValueAt(row, QStringLiteral("strdrq")).toString();
    if (label == kSubtotalLabel)
      colors.foreground = QColor(255, 0, 255);
    else if (label == kTotalLabel)
      colors.foreground = QColor(255, 0, 0);
    return colors;
  };
}

// The statement grid's columns; the batch tab titles its model and price
// columns differently.
std::vector<GridColumn> StatementColumns(const StatementDirection& direction,
                                         const QString& modelTitle, const QString& priceTitle) {
  // The field names are columns of x_cwmxb and must match it, as both statement_ and partyRows_
  // select * from that table. Quantity and unit price get no fixed format, while the four money
  // columns show two decimals.
  return {
      GridColumn("strdrq", QStringLiteral("日期"), 110),
      GridColumn("djh", QStringLiteral("单据号"), 110),
      GridColumn("spmc", QStringLiteral("商品名称"), 130),
      GridColumn("xhgg", modelTitle, 90),
      GridColumn("dw", QStringLiteral("单位"), 45),
      GridColumn("sl", direction.quantityTitle, 80),
      GridColumn("dj", priceTitle, 70),
      GridColumn("je", direction.amountTitle, 85).Format("0.00"),
      GridColumn("yfkje", direction.money->amountColumnCaption, 85).Format("0.00"),
      GridColumn("qkje", QStringLiteral("欠款"), 85).Format("0.00"),
      GridColumn("ye", QStringLiteral("余款"), 85).Format("0.00"),
      GridColumn("bzsm", QStringLiteral("备注说明"), 260),
  };
}

QLabel* HintLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: red"));
  return label;
}

// The button goes to the end of the row, so the order of the calls is the order on screen.
QPushButton* AddButton(QHBoxLayout* row, QWidget* group, const QString& caption) {
  auto* b = new QPushButton(caption, group);
  row->addWidget(b);
  return b;
}

// Declared ahead because FinishConditions calls it before its definition.
QString FirstHint(const StatementDirection& direction);

// Under a tab's date fields: the progress bar, the buttons and the two hints
// on the total row; returns the progress bar.
QProgressBar* FinishConditions(QGridLayout* fields, QWidget* group, QHBoxLayout* buttons,
                               const StatementDirection& direction) {
  auto* bar = new QProgressBar(group);
  bar->setRange(0, 100);
  bar->setValue(0);
  // The stretch takes the spare width to the right of the buttons added so far, so the tab must
  // add its buttons before calling this.
  buttons->addStretch();
  // Grid row 0 belongs to the tab's own fields; rows 1 to 3 are filled here across eight columns,
  // the bar taking 0 and 1 and the buttons 2 to 7. Anything a tab adds afterwards starts at row 4.
  fields->addWidget(bar, 1, 0, 1, 2);
  fields->addLayout(buttons, 1, 2, 1, 6);
  fields->addWidget(HintLabel(FirstHint(direction), group), 2, 0, 1, 8);
  fields->addWidget(HintLabel(QStringLiteral("如欠款为负数的话，则转到余款里！"), group), 3, 0, 1,
                    8);
  return bar;
}

QString FirstHint(const StatementDirection& direction) {
  // The hint explains the total row: arrears brought forward plus sales minus money, so 100
  // brought forward, 50 sold and 30 paid gives 120. It ends with the caption of the yfkje column,
  // so that the text names the column as the grid does.
  return QStringLiteral(
             "提示：最后一行总的\"欠款\"=上期欠款“加”最后一行总的销售金额“减”最后一行总的") +
         direction.money->amountColumnCaption;
}

}  // namespace

// The three queries share the one connection of dbhouse. The handlers connected while the tabs are
// made use reads_, which is set only after them, so no query may be opened before the constructor
// reaches that line; the first reads wait for FormShow.
TAccountStatementForm::TAccountStatementForm(const StatementDirection& direction, QWidget* parent)
    : TMdiChildForm(parent),
      direction_(direction),
      statement_(&dbhouse->adoconn),
      summaries_(&dbhouse->adoconn),
      partyRows_(&dbhouse->adoconn) {
  setWindowTitle(direction.caption);
  pgc = new QTabWidget(this);
  TabSheet1 = MakeSingleTab();
  TabSheet3 = MakeBatchTab();
  pgc->addTab(TabSheet1, direction.singleTab);
  pgc->addTab(TabSheet3, direction.batchTab);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(pgc);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询统计”"));
  // Connected after both tabs are in place: QTabWidget already emits currentChanged when its first
  // tab is added, and pgcChange would otherwise run during construction.
  connect(pgc, &QTabWidget::currentChanged, this, [this] { Guarded([&] { pgcChange(); }); });
}

// Lays out the conditions above the grid and leaves statement_ closed; the grid fills when
// FormShow or a build opens the query.
QWidget* TAccountStatementForm::MakeSingleTab() {
  auto* tab = new QWidget(this);
  auto* group = new QGroupBox(QStringLiteral("查询账期条件"), tab);
  auto* fields = new QGridLayout(group);
  auto* nameBox = new QWidget(group);
  auto* nameLayout = new QHBoxLayout(nameBox);
  nameLayout->setContentsMargins(0, 0, 0, 0);
  nameLayout->setSpacing(2);
  Edit1 = new QLineEdit(nameBox);
  BitBtn9 = new QPushButton(QStringLiteral(">>>"), nameBox);
  // Wide enough for the caption in the current font plus 14 pixels, so the name field gets the
  // rest of the box.
  BitBtn9->setFixedWidth(BitBtn9->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 14);
  nameLayout->addWidget(Edit1);
  nameLayout->addWidget(BitBtn9);
  new FocusButton(Edit1, BitBtn9);
  Edit4 = new QLineEdit(group);
  Edit2 = new TDateEdit(group);
  Edit3 = new TDateEdit(group);
  Edit2->SetNextFocus(Edit3->Edit());
  fields->addWidget(new QLabel(direction_.nameLabel, group), 0, 0, Qt::AlignRight);
  fields->addWidget(nameBox, 0, 1);
  fields->addWidget(new QLabel(direction_.CodeLabel(), group), 0, 2, Qt::AlignRight);
  fields->addWidget(Edit4, 0, 3);
  fields->addWidget(new QLabel(QStringLiteral("账期开始日期"), group), 0, 4, Qt::AlignRight);
  fields->addWidget(Edit2, 0, 5);
  fields->addWidget(new QLabel(QStringLiteral("截止日期"), group), 0, 6, Qt::AlignRight);
  fields->addWidget(Edit3, 0, 7);

  auto* buttons = new QHBoxLayout;
  auto button = [&](const QString& caption) { return AddButton(buttons, group, caption); };
  BitBtn1 = button(QStringLiteral("查询统计"));
  BitBtn5 = button(QStringLiteral("导出Excel"));
  BitBtn17 = button(QStringLiteral("打印"));
  BitBtn6 = button(QStringLiteral("返回"));
  BitBtn2 = button(QStringLiteral("报表设计"));
  BitBtn4 = button(QStringLiteral("删除当前对账数据"));
  pgg1 = FinishConditions(fields, group, buttons, direction_);

  DBGridEh2 = MakeReadOnlyGrid(
      tab, StatementColumns(direction_, QStringLiteral("规格"), direction_.priceTitle));
  DBGridEh2->SetRowColor(StatementColors());
  DBGridEh2->SetDataSet(&statement_);

  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(group);
  layout->addWidget(DBGridEh2, 1);

  // Enter in the code field runs the party search with the code.
  auto* enter = new EnterKeys(this, [this](QWidget* from) {
    // No next field is returned here; SearchParty itself moves the focus to the start date once a
    // party is chosen.
    if (from == Edit4) Guarded([&] { Edit4KeyEnter(); });
    return static_cast<QWidget*>(nullptr);
  });
  enter->Watch({Edit4});
  ConnectGuarded(BitBtn9, this, &TAccountStatementForm::BitBtn9Click);
  ConnectGuarded(BitBtn1, this, &TAccountStatementForm::BitBtn1Click);
  ConnectGuarded(BitBtn5, this, &TAccountStatementForm::BitBtn5Click);
  ConnectGuarded(BitBtn17, this, &TAccountStatementForm::BitBtn17Click);
  ConnectGuarded(BitBtn2, this, &TAccountStatementForm::BitBtn2Click);
  ConnectGuarded(BitBtn4, this, &TAccountStatementForm::BitBtn4Click);
  connect(BitBtn6, &QPushButton::clicked, this, &QWidget::close);
  return tab;
}

// Lays out a master and a detail grid: the upper shows summaries_, the lower the statement rows of
// the party on the current summary row. The connections between them are made here, before either
// query has been opened.
QWidget* TAccountStatementForm::MakeBatchTab() {
  auto* tab = new QWidget(this);
  auto* group = new QGroupBox(QStringLiteral("查询账期条件"), tab);
  auto* fields = new QGridLayout(group);
  Edit8 = new TDateEdit(group);
  Edit9 = new TDateEdit(group);
  Edit8->SetNextFocus(Edit9->Edit());
  rbb1 = new QRadioButton(QStringLiteral("所有"), group);
  rbb2 = new QRadioButton(QStringLiteral("欠款记录"), group);
  rbb3 = new QRadioButton(QStringLiteral("结清款记录"), group);
  // The three buttons have the same parent, so Qt keeps them exclusive and one is checked from the
  // start. CheckedFilter relies on this when it treats neither of the other two as All.
  rbb1->setChecked(true);
  fields->addWidget(new QLabel(QStringLiteral("账期开始日期"), group), 0, 0, Qt::AlignRight);
  fields->addWidget(Edit8, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("截止日期"), group), 0, 2, Qt::AlignRight);
  fields->addWidget(Edit9, 0, 3);
  fields->addWidget(rbb1, 0, 4);
  fields->addWidget(rbb2, 0, 5);
  fields->addWidget(rbb3, 0, 6);
  auto* buttons = new QHBoxLayout;
  auto button = [&](const QString& caption) { return AddButton(buttons, group, caption); };
  BitBtn18 = button(QStringLiteral("查询统计"));
  BitBtn22 = button(QStringLiteral("打印"));
  BitBtn25 = button(QStringLiteral("导出对账汇总Excel"));
  BitBtn19 = button(direction_.linesExportCaption);
  BitBtn26 = button(QStringLiteral("报表设计"));
  BitBtn29 = button(QStringLiteral("删除当前对账数据"));
  BitBtn20 = button(QStringLiteral("返回"));
  pgg2 = FinishConditions(fields, group, buttons, direction_);
  // The part of the build the bar counts, named while it runs.
  lblStage2 = new QLabel(group);
  // Hidden outside a build; BitBtn18Click hides it again when the build ends, whether it succeeded
  // or not.
  lblStage2->hide();
  fields->addWidget(lblStage2, 4, 0, 1, 8);

  auto* summaryGroup = new QGroupBox(QStringLiteral("对账汇总记录"), tab);
  DBGridEh4 = MakeReadOnlyGrid(
      summaryGroup, {
                        GridColumn("khbh", direction_.CodeLabel(), 80),
                        GridColumn("khmc", direction_.SummaryNameTitle(), 150),
                        GridColumn("lxr", QStringLiteral("联系人"), 70),
                        GridColumn("lxdh", QStringLiteral("联系电话"), 100),
                        GridColumn("ksrq", QStringLiteral("账期开始日期"), 90),
                        GridColumn("jsrq", QStringLiteral("截止日期"), 90),
                        GridColumn("sqje", QStringLiteral("上期欠款"), 85).Format("0.00"),
                        GridColumn("sqye", QStringLiteral("上期余款"), 85).Format("0.00"),
                        GridColumn("bqxsje", direction_.SummarySalesTitle(), 100).Format("0.00"),
                        GridColumn("bqfkje", direction_.summaryMoneyTitle, 85).Format("0.00"),
                        GridColumn("bqjyje", QStringLiteral("本账期欠款"), 85).Format("0.00"),
                        GridColumn("ye", QStringLiteral("本账期余款"), 85).Format("0.00"),
                        GridColumn("dzrq", QStringLiteral("对账日期"), 90),
                        GridColumn("zdr", QStringLiteral("对账人"), 70),
                    });
  DBGridEh4->SetDataSet(&summaries_);
  (new QVBoxLayout(summaryGroup))->addWidget(DBGridEh4);

  auto* linesGroup = new QGroupBox(QStringLiteral("历史对账明细记录"), tab);
  DBGridEh5 = MakeReadOnlyGrid(
      linesGroup, StatementColumns(direction_, QStringLiteral("型号规格"), QStringLiteral("单价")));
  DBGridEh5->SetRowColor(StatementColors());
  DBGridEh5->SetDataSet(&partyRows_);
  (new QVBoxLayout(linesGroup))->addWidget(DBGridEh5);
  // The statement grid follows the summary row however it moves (click, keys, sort).
  connect(&summaries_, &Query::CurrentChanged, this,
          [this] { Guarded([&] { ShowCurrentParty(); }); });
  connect(&summaries_, &Query::DataReset, this, [this] { Guarded([&] { ShowCurrentParty(); }); });
  connect(DBGridEh4, &DBGridEh::CellClick, this,
          [this] { Guarded([&] { DBGridEh4CellClick(); }); });

  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(group);
  // The stretch factors divide the spare height 2 to 3, so of 500 pixels the summaries get about
  // 200 and the statement rows 300.
  layout->addWidget(summaryGroup, 2);
  layout->addWidget(linesGroup, 3);
  ConnectGuarded(BitBtn18, this, &TAccountStatementForm::BitBtn18Click);
  ConnectGuarded(rbb1, this, &TAccountStatementForm::rbb1Click);
  ConnectGuarded(rbb2, this, &TAccountStatementForm::rbb2Click);
  ConnectGuarded(rbb3, this, &TAccountStatementForm::rbb3Click);
  ConnectGuarded(BitBtn22, this, &TAccountStatementForm::BitBtn22Click);
  ConnectGuarded(BitBtn25, this, &TAccountStatementForm::BitBtn25Click);
  ConnectGuarded(BitBtn19, this, &TAccountStatementForm::BitBtn19Click);
  ConnectGuarded(BitBtn26, this, &TAccountStatementForm::BitBtn26Click);
  ConnectGuarded(BitBtn29, this, &TAccountStatementForm::BitBtn29Click);
  connect(BitBtn20, &QPushButton::clicked, this, &QWidget::close);
  return tab;
}

// Builds nothing: it resets the conditions and shows what the last build left in the work tables.
void TAccountStatementForm::FormShow() {
  Edit1->clear();
  Edit4->clear();
  const QDate today = QDate::currentDate();
  Edit2->SetDate(today.addDays(-kSingleDaysBack));
  Edit3->SetDate(today);
  Edit8->SetDate(today.addDays(-kBatchDaysBack));
  Edit9->SetDate(today);
  reads_->Read(Undone::List, [&] {
    ShowStoredStatement();
    ShowSummaries(CheckedFilter());
  });
}

// Shows the stored rows on the single tab only if they can be one party's statement of this
// direction. One summary row of this direction passes; 40 rows of a batch, or a single row of the
// other direction, leave the query closed and the grid empty.
void TAccountStatementForm::ShowStoredStatement() {
  statement_.Close();
  // One statement at most, and none of the other direction.
  Rows counts(dbhouse->adoconn, Sql(kSummaryCountSql),
              {{QStringLiteral("bz"), direction_.money->bz}});
  // An aggregate select without grouping gives exactly one row even for an empty table, so the
  // result of Next needs no test.
  counts.Next();
  if (counts.Number(0) >= 2 || counts.Number(1) > 0) return;
  statement_.SetSQL(Sql(kRowsInEntryOrderSql));
  statement_.Open();
}

void TAccountStatementForm::FormClose() {
  statement_.Close();
  summaries_.Close();
  partyRows_.Close();
}

// Coming back to the single tab closes its statement. Printing and deleting there test Active and
// do nothing until a build opens the query again.
void TAccountStatementForm::pgcChange() {
  if (pgc->currentWidget() == TabSheet1) statement_.Close();
}

// Searches by the text of the name field; whether the focus then moves to the start date depends
// on the direction, whereas Enter in the code field asks for it regardless.
void TAccountStatementForm::BitBtn9Click() {
  SearchParty(Edit1->text(), direction_.searchFocusesStart);
}

void TAccountStatementForm::Edit4KeyEnter() { SearchParty(Edit4->text(), true); }

// Name and code are filled together from the chosen party, so the pair handed to Build belongs
// together. When no party is chosen, both fields and the focus are left as they were.
void TAccountStatementForm::SearchParty(const QString& text, bool focusStart) {
  PartySearchOptions options;
  options.match = direction_.searchAllByPrefix ? SearchMatch::AllPrefix : SearchMatch::CodePrefix;
  options.nameField = focusStart ? Edit2->Edit() : nullptr;
  options.searchButton = BitBtn9;
  // The leading :: picks the free function; inside the class the bare name would find this method.
  const std::optional<PartyChoice> party =
      ::SearchParty(this, direction_.money->party, text, options);
  if (!party) return;
  Edit1->setText(party->name);
  Edit4->setText(party->code);
  if (focusStart) Edit2->Edit()->setFocus();
}

// Build fills the work tables and returns the party name. If it is refused, the method stops after
// resetting the bar, and the grids keep what they showed. After a success the summaries are read
// again too, because the batch tab shows the same tables.
void TAccountStatementForm::BitBtn1Click() {
  ProgressBarSink progress(pgg1);
  const bool built = ShowingRefusals([&] {
    // The field shows the name the statement was written under.
    Edit1->setText(
        AccountStatementBuilder(dbhouse->adoconn, direction_, QDate::currentDate(), OperatorName)
            .Build(Edit4->text(), Edit1->text(), {Edit2->text(), Edit3->text()}, progress));
  });
  pgg1->setValue(0);
  if (!built) return;
  reads_->Read(Undone::List, [&] {
    statement_.Close();
    statement_.SetSQL(Sql(kRowsInDisplayOrderSql));
    statement_.Open();
    ShowSummaries(CheckedFilter());
  });
}

void TAccountStatementForm::BitBtn5Click() { GridEhToXls(&statement_, *DBGridEh2); }

// Passes no party code, since the single tab prints the statement as a whole; BitBtn22Click passes
// the code of the current summary row.
void TAccountStatementForm::BitBtn17Click() {
  if (!statement_.Active() || statement_.IsEmpty()) return;
  PrintDocKind = dkAccountStatement;
  // Behind another program's lock the print the user clicked was not done.
  const ActionNamed printing(BitBtn17->text());
  const WaitCursor wait;
  const bool filled =
      PrepareStatementPrint(dbhouse->adoconn, std::nullopt, QDate::currentDate(), OperatorName);
  // Rereads after the preparation, also when there is nothing to preview, so the grid shows the
  // rows as they now stand in the table.
  statement_.Refresh();
  statement_.First();
  if (filled) Preview();
}

void TAccountStatementForm::BitBtn2Click() { PrintJob::Design(direction_.templateFile, this); }

void TAccountStatementForm::BitBtn4Click() {
  if (!statement_.Active() || statement_.IsEmpty()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除当前对账数据吗？"))) return;
  const ActionNamed deleting(Undone::Delete);
  // Clear is told neither party nor direction, only the connection. It therefore concerns the data
  // behind both tabs, and the summaries are reread below along with the statement.
  AccountStatementBuilder::Clear(dbhouse->adoconn);
  statement_.Close();
  statement_.SetSQL(Sql(kRowsInEntryOrderSql));
  statement_.Open();
  ShowSummaries(CheckedFilter());
  ShowMessage(QStringLiteral("数据删除成功！"));
}

// The job is held in lastPrint_ and so outlives this call; the next preview replaces it and
// destroys the previous job.
void TAccountStatementForm::Preview() {
  // No print context: a statement marks no document.
  lastPrint_ = std::make_unique<PrintJob>(direction_.templateFile);
  ShowingRefusals([&] { lastPrint_->Preview(this); });
}

// --- the batch tab -------------------------------------------------------------

void TAccountStatementForm::BitBtn18Click() {
  ProgressBarSink progress(pgg2, lblStage2);
  const bool built = ShowingRefusals([&] {
    // Only the dates go into the build. The radio buttons do not limit which parties are built,
    // they choose among the finished summaries when these are read.
    AccountStatementBuilder(dbhouse->adoconn, direction_, QDate::currentDate(), OperatorName)
        .BuildAll({Edit8->text(), Edit9->text()}, progress);
  });
  pgg2->setValue(0);
  lblStage2->hide();
  if (!built) return;
  reads_->Read(Undone::List, [&] {
    ShowSummaries(CheckedFilter());
    // The single tab's query is checked again because the batch has replaced the rows it reads:
    // with two or more summaries it ends up closed.
    ShowStoredStatement();
  });
}

TAccountStatementForm::SummaryFilter TAccountStatementForm::CheckedFilter() const {
  if (rbb2->isChecked()) return SummaryFilter::Arrears;
  if (rbb3->isChecked()) return SummaryFilter::Settled;
  return SummaryFilter::All;
}

void TAccountStatementForm::rbb1Click() { ReadSummaries(SummaryFilter::All); }
// Qt emits clicked after the check state has changed, so CheckedFilter already sees the new
// choice.
void TAccountStatementForm::rbb2Click() { ReadSummaries(CheckedFilter()); }
void TAccountStatementForm::rbb3Click() { ReadSummaries(CheckedFilter()); }

void TAccountStatementForm::ReadSummaries(SummaryFilter filter) {
  reads_->Read(Undone::List, [&] { ShowSummaries(filter); });
}

// Reopens the master query under the filter and then brings the statement rows into line with its
// first row. Callers that reread after a build or a deletion depend on that second step.
void TAccountStatementForm::ShowSummaries(SummaryFilter filter) {
  summaries_.Close();
  switch (filter) {
    case SummaryFilter::All:
      summaries_.SetSQL(Sql(kSummariesSql));
      break;
    case SummaryFilter::Arrears:
      summaries_.SetSQL(Sql(kArrearsSql));
      break;
    case SummaryFilter::Settled:
      summaries_.SetSQL(Sql(kSettledSql));
      break;
  }
  // Clears the parameters because the selects differ in them: a t0 left from a filtered list would
  // otherwise remain when All, which has no :t0, is chosen.
  summaries_.ClearParams();
  summaries_.SetParam(QStringLiteral("bz"), direction_.money->bz);
  if (filter != SummaryFilter::All) summaries_.SetParam(QStringLiteral("t0"), 0);
  summaries_.Open();
  summaries_.First();
  // Forced, since the first party may have the same code as before while its rows have been
  // rebuilt; the unforced call would take them as already shown.
  ShowCurrentParty(true);
}

// Reads the statement rows of the current summary row. Moves, resets and clicks can all lead here
// for the same party, so without force it reads only if the code differs from shownParty_ or
// partyRows_ is closed. With no summary row the read still runs, so that an earlier party's rows
// do not stay in the grid.
void TAccountStatementForm::ShowCurrentParty(bool force) {
  const QString code = summaries_.Active() && !summaries_.IsEmpty()
                           ? summaries_.AsString(QStringLiteral("khbh"))
                           : QString("");
  if (!force && shownParty_ == code && partyRows_.Active()) return;
  // The party's rows are the window's read: a lock leaves them said unread.
  reads_->Read(Undone::Lines, [&] {
    partyRows_.Close();
    partyRows_.SetSQL(Sql(kPartyRowsSql));
    partyRows_.SetParam(QStringLiteral("khbh"), code);
    partyRows_.Open();
    // Set only after Open has returned, so a read that fails on the way is not recorded as shown.
    shownParty_ = code;
  });
}

// The click usually follows a row change that has already loaded the party, and then this does
// nothing; it reads again when partyRows_ was left closed.
void TAccountStatementForm::DBGridEh4CellClick() {
  if (!summaries_.Active() || summaries_.IsEmpty()) return;
  ShowCurrentParty();
}

// Prints the party of the current summary row only, whatever else the batch holds.
void TAccountStatementForm::BitBtn22Click() {
  if (!summaries_.Active() || summaries_.IsEmpty()) return;
  PrintDocKind = dkAccountStatement;
  const ActionNamed printing(BitBtn22->text());
  ShowCurrentParty();
  const WaitCursor wait;
  const bool filled =
      PrepareStatementPrint(dbhouse->adoconn, summaries_.AsString(QStringLiteral("khbh")),
                            QDate::currentDate(), OperatorName);
  // Forced because the party code has not changed since the call above: without it the rows would
  // not be reread after PrepareStatementPrint.
  ShowCurrentParty(true);
  if (filled) Preview();
}

void TAccountStatementForm::BitBtn25Click() { GridEhToXls(&summaries_, *DBGridEh4); }

// Exports the statement rows of the current party alone, as partyRows_ holds no others; the
// summary list has its own export above.
void TAccountStatementForm::BitBtn19Click() { GridEhToXls(&partyRows_, *DBGridEh5); }

void TAccountStatementForm::BitBtn26Click() { PrintJob::Design(direction_.templateFile, this); }

// The counterpart of BitBtn4Click, guarded by the summaries instead of the single statement: with
// an empty list it returns before asking. ShowStoredStatement follows so that the single tab does
// not keep deleted rows.
void TAccountStatementForm::BitBtn29Click() {
  if (!summaries_.Active() || summaries_.IsEmpty()) return;
  if (!AskYesNo(QStringLiteral("您确定要删除当前对账数据吗？"))) return;
  const ActionNamed deleting(Undone::Delete);
  AccountStatementBuilder::Clear(dbhouse->adoconn);
  ShowSummaries(SummaryFilter::All);
  ShowStoredStatement();
  ShowMessage(QStringLiteral("数据删除成功！"));
}
