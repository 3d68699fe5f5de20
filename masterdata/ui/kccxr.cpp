/*
 * Shows the stock of goods with quantity, value and status, and the totals below the grid.
 * OpenStock is the centre: it builds a list query and a totals query from the same filter and runs
 * both. The handlers for stocktaking, opening stock and limits each show a modal dialog and then
 * refresh the list. Two values live on between clicks: the filter last queried and the goods code
 * last clicked, which together bring back the view after an edit.
 */
#include "masterdata/ui/kccxr.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "masterdata/StockStore.h"
#include "masterdata/ui/PartySearch.h"
#include "masterdata/ui/StockColors.h"
#include "masterdata/ui/ckpdgl.h"
#include "masterdata/ui/kjxx.h"
#include "masterdata/ui/qckcgl.h"
#include "platform/db/Connection.h"
#include "platform/grid/DBGridEh.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/FocusButton.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

namespace {

// It has the same join as the list, so the totals cover the same goods. The text ends inside the
// where clause, so that kFilterSql can be appended with its leading "and".
const char* const kSumSql =
    "select sum(dd_kcb.kcsl) as expr1001,sum(dd_kcb.kcsl*dd_spmcb.jhdj) as expr1002 from "
    "dd_spmcb, dd_kcb where  dd_spmcb.spbh=dd_kcb.spbh";
// Here expr1001 is the value of one row, such as 10 pieces at 2.50 giving 25, while in kSumSql the
// same name is the total quantity. A goods item without a stock row drops out of the join.
const char* const kListSql =
    "select dd_spmcb.spbh,dd_spmcb.jhdj,dd_spmcb.spmc,dd_spmcb.xhgg,dd_spmcb.dw,dd_kcb.kcsl, "
    "(dd_kcb.kcsl*dd_spmcb.jhdj) as expr1001 ,dd_kcb.kczt,dd_kcb.sx,dd_kcb.xx from "
    "dd_spmcb,dd_kcb where   dd_spmcb.spbh=dd_kcb.spbh";
// The parentheses are needed: "and" binds tighter than "or", so without them a match by name or
// specification would skip the join condition and pair goods with foreign stock rows.
const char* const kFilterSql =
    " and (dd_spmcb.spbh like :spbh or dd_spmcb.spmc like :spmc or dd_spmcb.xhgg like :xhgg) ";
const char* const kOrderSql = " order by dd_spmcb.spbh,dd_spmcb.spmc";
const char* const kStockRowSql = "select * from dd_kcb where spbh= :spbh";

QString Sql(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TFormkccxr::TFormkccxr()
    : GroupBox1(new QGroupBox(QStringLiteral("查询条件(不输入条件则查询所有数据)"), this)),
      Label1(new QLabel(QStringLiteral("商品编号或名称或规格"), GroupBox1)),
      Edit41(new QLineEdit(GroupBox1)),
      BitBtn1(new QPushButton(QStringLiteral(">>>"), GroupBox1)),
      BitBtn38(new QPushButton(QStringLiteral("查询"), GroupBox1)),
      BitBtn39(new QPushButton(QStringLiteral("导出到Excel"), GroupBox1)),
      BitBtn51(new QPushButton(QStringLiteral("仓库盘点"), GroupBox1)),
      BitBtn2(new QPushButton(QStringLiteral("修改期初库存"), GroupBox1)),
      BitBtn73(new QPushButton(QStringLiteral("库存上限下限设置"), GroupBox1)),
      dbgrid1(new DBGridEh(this)),
      sb1(new StatusPanels(this)),
      list_(std::make_unique<Query>(&dbhouse->adoconn)),
      totals_(std::make_unique<Query>(&dbhouse->adoconn)) {
  list_->SetFetchOnDemand(true);  // every goods item: read as the grid shows them
  // The grid shows and colours by kczt2, which kListSql does not select; the query is prepared
  // here before the grid is bound to it.
  PrepareStockList(*list_);
  setWindowTitle(QStringLiteral("库存管理"));
  resize(900, 560);

  auto* filter = new QHBoxLayout(GroupBox1);
  filter->addWidget(Label1);
  filter->addWidget(Edit41);
  filter->addWidget(BitBtn1);
  for (QPushButton* b : {BitBtn38, BitBtn39, BitBtn51, BitBtn2, BitBtn73}) filter->addWidget(b);
  filter->addStretch();
  Edit41->setMinimumWidth(160);
  BitBtn1->setFixedWidth(40);
  searchButton_ = new FocusButton(Edit41, BitBtn1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(dbgrid1, 1);
  layout->addWidget(sb1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  // Panels count from 0: captions are 0 and 2, values 1 and 3. OpenStock writes to 1 and 3, so a
  // panel added in between would shift its targets.
  sb1->AddPanel(70, false, QStringLiteral("总数量"));
  sb1->AddPanel(150, true);
  sb1->AddPanel(70, false, QStringLiteral("总金额"));
  sb1->AddPanel(150, true);

  dbgrid1->SetColumns({
      GridColumn("spbh", QStringLiteral("商品编号"), 100),
      GridColumn("spmc", QStringLiteral("商品名称"), 160),
      GridColumn("xhgg", QStringLiteral("型号规格"), 120),
      GridColumn("dw", QStringLiteral("单位"), 50),
      GridColumn("kcsl", QStringLiteral("库存数量"), 90).Format("0.00"),
      GridColumn("jhdj", QStringLiteral("单价"), 80),
      GridColumn("expr1001", QStringLiteral("库存金额"), 100).Format("0.00"),
      GridColumn("kczt2", QStringLiteral("库存状态"), 70),
  });
  dbgrid1->SetRowSelect(true);
  dbgrid1->SetRowNumbers(true);
  dbgrid1->SetSortable(true);
  dbgrid1->SetDataSet(&List());
  dbgrid1->SetRowColor(StockStatusColors(QStringLiteral("kczt2")));

  connect(BitBtn38, &QPushButton::clicked, this, [this] { BitBtn38Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn39, &QPushButton::clicked, this, [this] { BitBtn39Click(); });
  connect(BitBtn51, &QPushButton::clicked, this, [this] { BitBtn51Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn73, &QPushButton::clicked, this, [this] { BitBtn73Click(); });
  connect(dbgrid1, &DBGridEh::CellClick, this, [this] { dbgrid1CellClick(); });
}

void TFormkccxr::FormShow() { BitBtn38Click(); }

void TFormkccxr::FormClose() { List().Close(); }

void TFormkccxr::BitBtn38Click() {
  reads_->Read(Undone::List, [&] { OpenStock(Edit41->text()); });
}

void TFormkccxr::OpenStock(const QString& text) {
  // Keeps the text that was really queried, as the edit field may change afterwards without a
  // search.
  queriedFilter_ = text;
  Query& list = List();
  Query& sum = *totals_;
  QString where;
  // An empty text adds no condition and therefore sets no parameters below; the two tests must
  // stay in agreement.
  if (!text.isEmpty()) where = Sql(kFilterSql);
  sum.Close();
  sum.SetSQL(Sql(kSumSql) + where);
  list.Close();
  list.SetSQL(Sql(kListSql) + where + Sql(kOrderSql));
  if (!text.isEmpty()) {
    // Both queries get the same prefix pattern: "A1" finds "A1" and "A10" but not "BA1".
    for (Query* q : {&sum, &list})
      q->SetParam("spbh", text + '%').SetParam("spmc", text + '%').SetParam("xhgg", text + '%');
  }
  list.Open();
  // The totals come from a query of their own, because the list fetches rows on demand and adding
  // up the loaded ones would give too little.
  sum.Open();
  sb1->SetPanelText(1, PlainNumberText(sum.AsFloat("expr1001")));
  sb1->SetPanelText(3, PlainNumberText(sum.AsFloat("expr1002")));
  sum.Close();
}

void TFormkccxr::dbgrid1CellClick() {
  Query& list = List();
  if (!list.Active() || list.IsEmpty()) return;
  // The code is kept as text, so it still identifies the goods item after the list has been
  // reopened and row positions have changed.
  SelectedKey = list.AsString("spbh");
}

void TFormkccxr::BitBtn1Click() {
  GoodsSearchOptions options;
  // The search matches by prefix, as the list filter does. A single hit still opens the picker,
  // with its code already in the filter field.
  options.match = SearchMatch::AllPrefix;
  options.orderBy = QStringLiteral("spmc");
  options.ticked = false;
  options.pickerOnOneHit = true;
  options.searchButton = BitBtn1;
  // One hit puts its code into the filter before the picker shows.
  options.onOneHit = [this](const PickedRecord& hit) {
    Edit41->setText(hit.Text(QStringLiteral("spbh")));
  };
  const GoodsChoice choice = SearchGoods(this, Edit41->text(), options);
  // Only the first row taken is used, since the filter holds one code. If none is taken, the field
  // keeps its text, including a code set by onOneHit. The list itself is not queried here.
  if (choice.Taken()) Edit41->setText(choice.rows.front().Text("spbh"));
  searchButton_->Hide();
}

void TFormkccxr::BitBtn39Click() { GridEhToXls(&List(), *dbgrid1); }

// The inner block destroys the stocktaking window before the list is read again. The refresh
// always runs, since counts may have been entered or deleted there, and it uses the text now in
// the filter field.
void TFormkccxr::BitBtn51Click() {
  {
    std::unique_ptr<TFormckpdgl> list(new TFormckpdgl(this));
    Dialogs::Get().Exec(list.get());
  }
  BitBtn38Click();
}

void TFormkccxr::BitBtn2Click() {
  Query& list = List();
  if (!list.Active() || list.IsEmpty()) return;
  // The list does not select qcsl, so the stock row is read separately by goods code before the
  // dialog is built.
  Query row(&dbhouse->adoconn);
  row.SetSQL(Sql(kStockRowSql));
  row.SetParam("spbh", list.Value("spbh"));
  {
    // The block limits the name to this one open; statements run later from the dialog do not fall
    // under it.
    const ActionNamed opening(BitBtn2->text());
    row.Open();
  }

  std::unique_ptr<TFormqckcgl> dialog(new TFormqckcgl(this));
  // iniClick comes before the fields are filled, so that its setup cannot overwrite the values of
  // the chosen goods item.
  dialog->iniClick();
  dialog->Edit1->setText(list.AsString("spbh"));
  dialog->Edit2->setText(list.AsString("spmc"));
  dialog->Edit3->setText(list.AsString("xhgg"));
  dialog->Edit4->setText(list.AsString("dw"));
  dialog->Edit5->setText(list.AsString("kcsl"));
  // Without a stock row the field stays empty instead of showing a number that was never stored.
  dialog->Edit9->setText(row.IsEmpty() ? QString() : row.AsString("qcsl"));
  Dialogs::Get().Exec(dialog.get());
  // A save shows the list again as it was queried, totals included, back on
  // the goods item chosen before.
  if (dialog->Saved()) OpenStock(queriedFilter_);
  // This runs after a cancel too. It looks for the item last clicked, which need not be the row
  // just edited; without a click so far there is nothing to find.
  if (list.Active() && !SelectedKey.isEmpty()) list.Locate("spbh", SelectedKey, true);
}

void TFormkccxr::BitBtn73Click() {
  {
    std::unique_ptr<TFormkjxx> dialog(new TFormkjxx(this));
    Dialogs::Get().Exec(dialog.get());
  }
  // The list is queried again whether or not limits were changed, because it selects sx and xx
  // along with the status.
  BitBtn38Click();
}
