/*
 * Lists stocktaking records filtered by goods text and a date range, and starts entry, deletion
 * and export from that list. One query owned by the dialog feeds the grid, and the button handlers
 * share it: the search refills it, the entry dialog receives it, the delete takes its current row
 * and the export writes it out. Showing the dialog runs a first search, and closing it closes the
 * query.
 */
#include "masterdata/ui/ckpdgl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "masterdata/StocktakeStore.h"
#include "masterdata/ui/xzpd.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/common/ui/TypedInputBox.h"
#include "shell/data/dbware.h"

TFormckpdgl::TFormckpdgl(QWidget* owner)
    : TFormDialog(owner),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      Edit3(new QLineEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("查询"), this)),
      BitBtn2(new QPushButton(QStringLiteral("盘点数据新增"), this)),
      BitBtn3(new QPushButton(QStringLiteral("删除盘点记录"), this)),
      BitBtn7(new QPushButton(QStringLiteral("导出Excel"), this)),
      BitBtn4(new QPushButton(QStringLiteral("返回"), this)),
      DBGrid2(new DBGridEh(this)),
      list_(std::make_unique<Query>(&dbhouse->adoconn)) {
  setWindowTitle(QStringLiteral("仓库盘点管理"));
  resize(960, 540);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("商品编号或名称"), this));
  top->addWidget(Edit1);
  top->addWidget(new QLabel(QStringLiteral("盘点日期从"), this));
  top->addWidget(Edit2);
  top->addWidget(new QLabel(QStringLiteral("到"), this));
  top->addWidget(Edit3);
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn7, BitBtn4}) top->addWidget(b);
  top->addStretch();
  for (QLineEdit* e : {Edit2, Edit3}) e->setFixedWidth(90);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(DBGrid2, 1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  DBGrid2->SetColumns({
      GridColumn("spbh", QStringLiteral("商品编号"), 100),
      GridColumn("spmc", QStringLiteral("商品名称"), 140),
      GridColumn("xhgg", QStringLiteral("型号规格"), 100),
      GridColumn("dw", QStringLiteral("单位"), 50),
      GridColumn("kcsl", QStringLiteral("库存数量"), 80),
      GridColumn("pdsl", QStringLiteral("盘点数量"), 80),
      GridColumn("yksl", QStringLiteral("盈亏数量"), 80),
      GridColumn("drq", QStringLiteral("日期"), 90),
      GridColumn("czy", QStringLiteral("操作员"), 70),
      GridColumn("bzsm", QStringLiteral("备注"), 160),
  });
  DBGrid2->SetRowSelect(true);
  DBGrid2->SetRowNumbers(true);
  DBGrid2->SetSortable(true);
  // The grid is bound once, while the query is still closed; later searches refill the same query
  // object.
  DBGrid2->SetDataSet(&List());

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { reject(); });
}

// Both dates are reset to today before the search, so each showing starts with today's records
// whatever was typed before.
void TFormckpdgl::FormShow() {
  Edit1->clear();
  Edit2->setText(DateText(QDate::currentDate()));
  Edit3->setText(DateText(QDate::currentDate()));
  BitBtn1Click();
}

void TFormckpdgl::FormClose() { List().Close(); }

void TFormckpdgl::BitBtn1Click() {
  QDate from, to;
  // An empty date field is allowed and leaves the date null, which is passed on as it is. Text
  // that is no date ends the search here, before the present list is touched.
  if (!Edit2->text().isEmpty() && !ParseDate(Edit2->text(), from)) return;
  if (!Edit3->text().isEmpty() && !ParseDate(Edit3->text(), to)) return;
  reads_->Read(Undone::List, [&] { StocktakeStore::OpenList(List(), Edit1->text(), from, to); });
}

void TFormckpdgl::BitBtn2Click() {
  // The entry dialog works on this dialog's own list and must be gone before that list is.
  // iniClick runs before the dialog is shown modally, and no search follows here afterwards.
  std::unique_ptr<TFormxzpd> entry(new TFormxzpd(this, &List()));
  entry->iniClick();
  Dialogs::Get().Exec(entry.get());
}

void TFormckpdgl::BitBtn3Click() {
  Query& list = List();
  // Without a current row there is no iid to delete, so the user is not even asked.
  if (!list.Active() || list.IsEmpty()) return;
  if (!AskYesNo(QStringLiteral("您确定删除此条盘点记录吗？"))) return;
  StocktakeStore(dbhouse->adoconn).Delete(list.AsInteger("iid"));
  // The list is opened again directly rather than through BitBtn1Click, so filter text changed
  // since the last search is not read.
  list.Open();
}

void TFormckpdgl::BitBtn7Click() { GridEhToXls(&List(), *DBGrid2); }
