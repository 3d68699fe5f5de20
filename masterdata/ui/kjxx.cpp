/*
 * Sets stock limits on ticked rows of dd_kcb. Showing the dialog runs the search, and ReadList
 * clears the stored ticks before it fills list_, the query that the grid and the handlers share.
 * Ticks live in the column sfxz and can be set for all through cb1. The two limit buttons differ
 * in their check: one needs the current row ticked, the other takes the ticked rows of list_. Both
 * ask through AskLimits, write through StockStore and open the list again to show the stored
 * values.
 */
#include "masterdata/ui/kjxx.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>

#include "masterdata/StockStore.h"
#include "masterdata/ui/StockColors.h"
#include "masterdata/ui/kjts.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/PendingEdit.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/TypedInputBox.h"
#include "shell/data/dbware.h"

namespace {

const char* const kListSql =
    "select * from dd_kcb where spmc like :spmc or xhgg like :xhgg or spbh like :spbh  "
    "order by spbh, spmc,xhgg";

bool Ticked(const Query& q, int row) { return q.ValueAt(row, QStringLiteral("sfxz")).toBool(); }

}  // namespace

TFormkjxx::TFormkjxx(QWidget* owner)
    : TFormDialog(owner),
      Edit1(new QLineEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("查询"), this)),
      BitBtn2(new QPushButton(QStringLiteral("单个设置库存上下限"), this)),
      BitBtn3(new QPushButton(QStringLiteral("批量设置库存上下限"), this)),
      BitBtn4(new QPushButton(QStringLiteral("返回"), this)),
      cb1(new QCheckBox(QStringLiteral("全选"), this)),
      DBGrid2(new DBGridEh(this)),
      list_(std::make_unique<Query>(&dbhouse->adoconn)) {
  list_->SetFetchOnDemand(true);  // every goods' stock row: read as the grid shows them
  setWindowTitle(QStringLiteral("库存上下线设置"));
  resize(860, 520);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("商品编号或名称或型号"), this));
  top->addWidget(Edit1);
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) top->addWidget(b);
  top->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(cb1);
  layout->addWidget(DBGrid2, 1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  DBGrid2->SetColumns({
      GridColumn("sfxz", QStringLiteral("选择"), 40).Tick(),
      GridColumn("spbh", QStringLiteral("商品编号"), 100),
      GridColumn("spmc", QStringLiteral("商品名称"), 160),
      GridColumn("xhgg", QStringLiteral("型号规格"), 110),
      GridColumn("dw", QStringLiteral("单位"), 50),
      GridColumn("kcsl", QStringLiteral("库存数量"), 80),
      GridColumn("sx", QStringLiteral("上限"), 70),
      GridColumn("xx", QStringLiteral("下限"), 70),
      GridColumn("kczt", QStringLiteral("库存状态"), 70),
  });
  DBGrid2->SetDataSet(&List());
  DBGrid2->SetRowColor(StockStatusColors(QStringLiteral("kczt")));

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { reject(); });
  // The toggled signal also fires when code changes the box, so ReadList and cb1Click block it
  // around their own changes. cb1Click rethrows a failed store call, which then arrives in
  // Guarded.
  connect(cb1, &QCheckBox::toggled, this, [this] { Guarded([&] { cb1Click(); }); });
}

void TFormkjxx::FormShow() { BitBtn1Click(); }

// A closed list counts as empty in ListEmpty, so the tick and limit handlers return at once until
// the next read.
void TFormkjxx::FormClose() { List().Close(); }

bool TFormkjxx::ListEmpty() const { return !List().Active() || List().IsEmpty(); }

void TFormkjxx::BitBtn1Click() {
  reads_->Read(Undone::List, [&] { ReadList(); });
}

void TFormkjxx::ReadList() {
  {
    // The read clears every tick itself: no 全选 of the user's to store.
    const QSignalBlocker quiet(cb1);
    cb1->setChecked(false);
  }
  // Ticks are stored in the table, so they are cleared before the select; otherwise rows could
  // come back ticked under an unticked 全选.
  StockStore(dbhouse->adoconn).ClearTicks();
  Query& list = List();
  list.Close();
  list.SetSQL(QString::fromUtf8(kListSql));
  // Typing A1 binds A1% to all three columns, so a row matches when its name, model or code begins
  // with A1. An empty box binds % alone, which matches each row where at least one of the three is
  // not null.
  const QString prefix = Edit1->text() + '%';
  list.SetParam("spmc", prefix).SetParam("xhgg", prefix).SetParam("spbh", prefix);
  list.Open();
}

void TFormkjxx::cb1Click() {
  if (ListEmpty()) return;
  try {
    StockStore(dbhouse->adoconn).SetAllTicks(cb1->isChecked());
  } catch (...) {
    // Nothing was ticked: the box says why, and 全选 shows what is stored.
    const QSignalBlocker quiet(cb1);
    // The box has already flipped when toggled fires: after a failed change from off to on it
    // stands at on, and the negation returns it to off.
    cb1->setChecked(!cb1->isChecked());
    throw;
  }
  // The store changed the table behind the open list, so the rows are read again before Ticked
  // looks at them.
  List().Open();
  List().First();
}

// Gives true only when the prompt ended with mrOk and both texts parse. The upper limit is parsed
// first, so sx may already be changed when the lower one fails; callers use the values only after
// true.
bool TFormkjxx::AskLimits(double& sx, double& xx) {
  std::unique_ptr<TFormkjts> prompt(new TFormkjts(this));
  prompt->Edit1->setText(PlainNumberText(List().AsFloat("sx")));
  prompt->Edit2->setText(PlainNumberText(List().AsFloat("xx")));
  if (Dialogs::Get().Exec(prompt.get()) != mrOk) return false;
  return ParseNumber(prompt->Edit1->text(), sx) && ParseNumber(prompt->Edit2->text(), xx);
}

void TFormkjxx::BitBtn2Click() {
  if (ListEmpty()) return;
  // The pending edit may be the tick itself, so it is posted before Ticked reads the row; a false
  // result ends the action.
  if (!PostPendingEdit(List())) return;
  Query& list = List();
  if (!Ticked(list, list.RecNo())) return ShowMessage(QStringLiteral("请先钩选一条记录！"));
  double sx = 0, xx = 0;
  if (!AskLimits(sx, xx)) return;
  // The prompt ran since the first test, so the current row is tested again, and its iid is read
  // only now.
  if (!Ticked(list, list.RecNo())) return;
  StockStore(dbhouse->adoconn).SetLimits({list.AsInteger("iid")}, sx, xx);
  list.Open();
}

void TFormkjxx::BitBtn3Click() {
  if (ListEmpty()) return;
  if (!PostPendingEdit(List())) return;
  StockStore store(dbhouse->adoconn);
  if (store.CountTicked() == 0) return ShowMessage(QStringLiteral("至少要钩选一条记录！"));
  double sx = 0, xx = 0;
  if (!AskLimits(sx, xx)) return;
  // Only the listed rows: a tick on a row the filter hides is counted above
  // but not set.
  Query& list = List();
  // With three rows listed and the first and third ticked, two iids are gathered and go to the
  // store in one call.
  std::vector<qint64> rows;
  for (int r = 0; r < list.RecordCount(); ++r)
    if (Ticked(list, r)) rows.push_back(list.ValueAt(r, QStringLiteral("iid")).toLongLong());
  store.SetLimits(rows, sx, xx);
  list.Open();
}
