/*
 * Rebuilds the stock movement report for a goods filter and period and shows its rows in a grid.
 * Opening the window only reads what the last rebuild left; a click on BitBtn1 rebuilds first,
 * with progress in pg1, and then reads again. Both paths open the same query, qjxc, which feeds
 * the grid and the export and is closed with the window.
 */
#include "queries/ui/jxcgl.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/grid/DBGridEh.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ProgressBarSink.h"
#include "platform/ui/WindowReads.h"
#include "queries/StockMovementReport.h"
#include "queries/ui/GoodsPeriodPanel.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

// The buttons are made before the panel because MakeGoodsPeriodPanel takes them, along with
// BitBtn1's caption; the panel then hands back the fields that fill the remaining pointers.
TFormjxcgl::TFormjxcgl()
    : BitBtn1(new QPushButton(QStringLiteral("统计"))),
      BitBtn2(new QPushButton(QStringLiteral("导出Excel"))),
      BitBtn3(new QPushButton(QStringLiteral("返回"))),
      dbgrid3(new DBGridEh(this)),
      qjxc(&dbhouse->adoconn) {
  setWindowTitle(QStringLiteral("进销存报表"));
  resize(1000, 600);
  const GoodsPeriodPanel panel = MakeGoodsPeriodPanel(this, QStringLiteral("商编号或名称"),
                                                      BitBtn1->text(), {BitBtn1, BitBtn2, BitBtn3});
  GroupBox1 = panel.box;
  Edit1 = panel.goods;
  Edit2 = panel.from;
  Edit3 = panel.to;
  Label4 = panel.hint;
  Label5 = panel.periodHint;
  pg1 = new QProgressBar(GroupBox1);
  pg1->setValue(0);
  pg1->setTextVisible(false);
  // Index 0 puts the bar ahead of what the hint row already holds, and stretch 1 lets it take the
  // spare width.
  panel.hintRow->insertWidget(0, pg1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(dbgrid3, 1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“统计”"), layout, 1);

  dbgrid3->SetColumns(GoodsColumns({
      GridColumn("qcsl", QStringLiteral("上次结存"), 80),
      GridColumn("jhsl", QStringLiteral("进货数量"), 80),
      GridColumn("jhthsl", QStringLiteral("进货退货数量"), 90),
      GridColumn("cksl", QStringLiteral("出库数量"), 80),
      GridColumn("ckthsl", QStringLiteral("出库退货数量"), 90),
      GridColumn("kcsl", QStringLiteral("库存数量"), 80),
      GridColumn("kcje", QStringLiteral("库存金额"), 100),
  }));
  qjxc.SetFetchOnDemand(true);  // a screen at a time: a row per goods item
  ShowReadOnly(dbgrid3, &qjxc);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TFormjxcgl::FormShow() {
  Edit1->clear();
  const QueryPeriod month = StockMovementReport::DefaultPeriod(QDate::currentDate());
  Edit2->SetDate(month.from);
  Edit3->SetDate(month.to);
  Guarded(
      [this] { reads_->Read(Undone::List, [this] { StockMovementReport::OpenDisplay(qjxc); }); });
}

void TFormjxcgl::FormClose() { qjxc.Close(); }

void TFormjxcgl::BitBtn1Click() {
  // The destructor sets the bar back to zero on leaving the click, whether the run finished, was
  // refused or failed; it is declared ahead of the guarded run so that it outlives it.
  struct ResetBar {
    QProgressBar* bar;
    ~ResetBar() { bar->setValue(0); }
  } reset{pg1};
  // A refused or failed run leaves the previous report in the table and the grid.
  Guarded([this] {
    ProgressBarSink progress(pg1);
    StockMovementReport(dbhouse->adoconn)
        .Rebuild(Edit1->text(), Edit2->text(), Edit3->text(), progress);
    // Reached only when Rebuild returns normally, so the grid is not reopened after a run that
    // threw.
    reads_->Read(Undone::List, [this] { StockMovementReport::OpenDisplay(qjxc); });
  });
}

void TFormjxcgl::BitBtn2Click() { GridEhToXls(&qjxc, *dbgrid3); }

void TFormjxcgl::BitBtn3Click() { close(); }
