/*
 * Lists goods and, for one of them, its inbound and outbound lines of a period on two tabs with
 * totals. The goods query qspcx drives the rest: a search fills it and shows the lines of the row
 * it then stands on, and a click on a goods row shows that row's lines. Both ways go through
 * ShowLines, which opens the two line queries and then starts their totals. The search from the
 * context menu refills the goods list alone. Reads run through reads_ inside Guarded, and closing
 * the window abandons the counts and closes the three queries.
 */
#include "queries/ui/spjxcmx.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "masterdata/ui/PromptDialogs.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "queries/GoodsMovementDetail.h"
#include "queries/ui/GoodsPeriodPanel.h"
#include "queries/ui/spxxcx.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

namespace {

// The line columns of a tab; the number column names the note, the last one
// the document it came from.
std::vector<GridColumn> LineColumns(const char* number, const QString& numberTitle,
                                    const char* source, const QString& sourceTitle) {
  // The nine columns between the first and the last are the same on both tabs, so the two line
  // queries have to deliver them under the same field names.
  return {
      GridColumn(number, numberTitle, 110),
      GridColumn("spbh", QStringLiteral("商品编号"), 90),
      GridColumn("spmc", QStringLiteral("商品名称"), 150),
      GridColumn("xhgg", QStringLiteral("型号规格"), 110),
      GridColumn("dw", QStringLiteral("单位"), 50),
      GridColumn("sl", QStringLiteral("数量"), 70),
      GridColumn("dj", QStringLiteral("单价"), 70),
      GridColumn("je", QStringLiteral("金额"), 80),
      GridColumn("czy", QStringLiteral("操作员"), 70),
      GridColumn("bzsm", QStringLiteral("备注"), 120),
      GridColumn(source, sourceTitle, 110),
  };
}

// The panels of a tab's totals, which follow its first rows.
FollowingTotals* AddTotalsPanels(StatusPanels* bar, const QString& quantityTitle, Query& lines,
                                 QObject* owner) {
  // Panels count from 0: captions stand in 0 and 2, figures in 1 and 3. The PlaceInPanel calls
  // below rely on this order, so a panel added in front shifts their indexes.
  bar->AddPanel(80, false, quantityTitle);
  bar->AddPanel(150, true);
  bar->AddPanel(60, false, QStringLiteral("总金额"));
  bar->AddPanel(150, true);
  auto* totals = new FollowingTotals(dbhouse->adoconn, owner);
  totals->PlaceInPanel(bar, 1, QStringLiteral("expr1001"));
  totals->PlaceInPanel(bar, 3, QStringLiteral("expr1002"));
  totals->CountRowsOf(lines);
  return totals;
}

}  // namespace

// Members are initialised in the order the header declares them, which this list relies on:
// GroupBox2 must exist before dbgrid3 takes it as parent, and PopupMenu1 before N1 is added to it.
TFormspjxcmx::TFormspjxcmx()
    : BitBtn1(new QPushButton(QStringLiteral("查询"))),
      BitBtn2(new QPushButton(QStringLiteral("导出进货明细Excel"))),
      BitBtn6(new QPushButton(QStringLiteral("导出出库明细Excel"))),
      BitBtn3(new QPushButton(QStringLiteral("返回"))),
      GroupBox2(new QGroupBox(QStringLiteral("商品信息"), this)),
      dbgrid3(new DBGridEh(GroupBox2)),
      PopupMenu1(new QMenu(this)),
      N1(PopupMenu1->addAction(QStringLiteral("商品信息查询"))),
      pgg1(new QTabWidget(this)),
      DBGrid2(new DBGridEh),
      sb1(new StatusPanels),
      dbgrid5(new DBGridEh),
      sb2(new StatusPanels),
      qspcx(&dbhouse->adoconn),
      qrkmxcx(&dbhouse->adoconn),
      qckmxcx(&dbhouse->adoconn) {
  setWindowTitle(QStringLiteral("单个商品进货出库明细查询"));
  // Every goods item is listed, and a busy one's lines of years: the grids
  // read them a screen at a time.
  for (Query* q : {&qspcx, &qrkmxcx, &qckmxcx}) q->SetFetchOnDemand(true);
  resize(1000, 640);
  const GoodsPeriodPanel panel =
      MakeGoodsPeriodPanel(this, QStringLiteral("商品编号或名称"), BitBtn1->text(),
                           {BitBtn1, BitBtn2, BitBtn6, BitBtn3});
  GroupBox1 = panel.box;
  Edit1 = panel.goods;
  Edit2 = panel.from;
  Edit3 = panel.to;
  Label4 = panel.hint;
  Label5 = panel.periodHint;

  auto* goods = new QVBoxLayout(GroupBox2);
  goods->addWidget(dbgrid3);
  dbgrid3->setToolTip(QStringLiteral("鼠标右键可以按商品条件查询商品记录"));
  dbgrid3->setContextMenuPolicy(Qt::CustomContextMenu);
  dbgrid3->SetColumns(GoodsColumns({
      GridColumn("jhdj", QStringLiteral("进货价"), 70),
      GridColumn("xsdj", QStringLiteral("销售价"), 70),
      GridColumn("pyzjh", QStringLiteral("拼音助记符"), 90),
      GridColumn("bzsm", QStringLiteral("备注说明"), 150),
  }));
  ShowReadOnly(dbgrid3, &qspcx);

  // Wraps a grid and its totals bar in a page. Both are created without a parent and get one here,
  // when the page's layout takes them; the page itself goes to pgg1 through addTab.
  const auto tab = [this](const QString& title, DBGridEh* grid, StatusPanels* bar) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid, 1);
    layout->addWidget(bar);
    pgg1->addTab(page, title);
  };
  tab(QStringLiteral("进货明细"), DBGrid2, sb1);
  tab(QStringLiteral("出库明细"), dbgrid5, sb2);
  // The field ddbh changes its meaning between the tabs: here it is the inbound note's own number,
  // while on the outbound tab it is the order the note came from and xsdh is the note's number.
  DBGrid2->SetColumns(
      LineColumns("ddbh", QStringLiteral("入库单号"), "cgdh", QStringLiteral("采购单号")));
  dbgrid5->SetColumns(
      LineColumns("xsdh", QStringLiteral("出库单号"), "ddbh", QStringLiteral("订单编号")));
  ShowReadOnly(DBGrid2, &qrkmxcx);
  ShowReadOnly(dbgrid5, &qckmxcx);
  inTotals_ = AddTotalsPanels(sb1, QStringLiteral("总进货数量"), qrkmxcx, this);
  outTotals_ = AddTotalsPanels(sb2, QStringLiteral("总出库数量"), qckmxcx, this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2, 2);
  layout->addWidget(pgg1, 3);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(dbgrid3, &DBGridEh::CellClick, this, [this] { dbgrid3CellClick(); });
  // The requested position is relative to the grid's viewport, as usual for a scroll area, so it
  // is mapped from there and not from the grid's frame.
  connect(dbgrid3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(dbgrid3->viewport()->mapToGlobal(at)); });
  connect(N1, &QAction::triggered, this, [this] { N1Click(); });
}

void TFormspjxcmx::FormShow() {
  const QDate today = QDate::currentDate();
  // The period starts 30 days back, not at the same day of last month: on 31 March it runs from 1
  // March. The tabs stay unread until a search or a row click.
  Edit2->SetDate(today.addDays(-30));
  Edit3->SetDate(today);
  Guarded(
      [this] { reads_->Read(Undone::List, [this] { GoodsMovementDetail::OpenAllGoods(qspcx); }); });
}

// The counts are given up before the result sets close, so no total is still being worked out for
// lines that are gone.
void TFormspjxcmx::FormClose() {
  for (FollowingTotals* totals : {inTotals_, outTotals_}) totals->Abandon();
  for (Query* q : {&qspcx, &qrkmxcx, &qckmxcx}) q->Close();
}

// Callers check the period first and run this within reads_->Read. Each OpenLines call opens one
// tab's rows and returns the statement that sums them, which Start then counts.
void TFormspjxcmx::ShowLines(const QString& spbh, const QueryPeriod& period) {
  // Both tabs' first rows, then their totals, which a count still under way
  // for the goods item shown before no longer overwrites.
  const SumsStatement in =
      GoodsMovementDetail::OpenLines(qrkmxcx, GoodsMovementDetail::Lines::Inbound, spbh, period);
  const SumsStatement out =
      GoodsMovementDetail::OpenLines(qckmxcx, GoodsMovementDetail::Lines::Outbound, spbh, period);
  inTotals_->Start(in);
  outTotals_->Start(out);
}

void TFormspjxcmx::BitBtn1Click() {
  // The dates are read first: a bad one changes neither the goods nor the tabs.
  Guarded([this] {
    const QueryPeriod period = RequirePeriod(Edit2->text(), Edit3->text());
    reads_->Read(Undone::List, [&] {
      GoodsMovementDetail::SearchGoods(qspcx, Edit1->text());
      // The search has to come first, since the lines shown are those of the row qspcx stands on
      // afterwards. When nothing matches, ShowLines still runs with an empty goods number, so both
      // tabs are reopened and do not keep the lines of the item shown before.
      ShowLines(qspcx.IsEmpty() ? QString() : qspcx.AsString("spbh"), period);
    });
  });
}

void TFormspjxcmx::dbgrid3CellClick() {
  // A click can arrive before the goods list has been read or when it has no rows; there is then
  // no spbh to take.
  if (!qspcx.Active() || qspcx.IsEmpty()) return;
  Guarded([this] {
    // The dates are read again at each click, so a period changed since the last search applies to
    // the clicked goods item without a new search.
    const QueryPeriod period = RequirePeriod(Edit2->text(), Edit3->text());
    reads_->Read(Undone::List, [&] { ShowLines(qspcx.AsString("spbh"), period); });
  });
}

void TFormspjxcmx::N1Click() {
  TFormspxxcx dialog(this);
  // Any other way out of the dialog leaves the goods list as it is.
  if (Dialogs::Get().Exec(&dialog) != kModalOk) return;
  // The tabs keep the goods item shown before until a row is clicked.
  Guarded([&] {
    // The text comes from the dialog's Edit1, not from the window's field of the same name, which
    // keeps what was typed there.
    reads_->Read(Undone::List,
                 [&] { GoodsMovementDetail::SearchGoods(qspcx, dialog.Edit1->text()); });
  });
}

// Each export is tied to its own tab's query and grid, whichever tab is in front.
void TFormspjxcmx::BitBtn2Click() { GridEhToXls(&qrkmxcx, *DBGrid2); }

void TFormspjxcmx::BitBtn6Click() { GridEhToXls(&qckmxcx, *dbgrid5); }

void TFormspjxcmx::BitBtn3Click() { close(); }
