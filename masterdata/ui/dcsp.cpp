/*
 * Lets the user search stock goods and confirm one with the button, a double click or the Enter
 * key. It works directly on the query passed in by the caller, which feeds the grid and is closed,
 * rewritten and opened again by a search. The dialog itself returns only a result code.
 */
#include "masterdata/ui/dcsp.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/grid/DBGridEh.h"
#include "shell/data/dbware.h"

namespace {
// One typed text is compared with code, name and specification, and a match in one of the three is
// enough.
const char* const kSearchSql =
    "select * from dd_kcb where spbh like :spbh or spmc like :spmc or xhgg like :xhgg order by "
    "spbh,spmc,xhgg";
}  // namespace

TFormdcsp::TFormdcsp(QWidget* owner, Query& goods)
    : TFormDialog(owner),
      Edit1(new QLineEdit(this)),
      BitBtn3(new QPushButton(QStringLiteral("查询"), this)),
      BitBtn1(new QPushButton(QStringLiteral("确定"), this)),
      BitBtn2(new QPushButton(QStringLiteral("取消"), this)),
      DBGrid1(new DBGridEh(this)),
      goods_(goods) {
  setWindowTitle(QStringLiteral("商品信息"));
  resize(640, 440);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称"), this));
  top->addWidget(Edit1);
  for (QPushButton* b : {BitBtn3, BitBtn1, BitBtn2}) top->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(DBGrid1, 1);

  DBGrid1->SetColumns({
      GridColumn("spbh", QStringLiteral("商品编号"), 100),
      GridColumn("spmc", QStringLiteral("名称"), 160),
      GridColumn("xhgg", QStringLiteral("型号规格"), 120),
      GridColumn("dw", QStringLiteral("单位"), 50),
      GridColumn("kcsl", QStringLiteral("库存数量"), 80),
  });
  DBGrid1->SetRowSelect(true);
  DBGrid1->SetDataSet(&goods_);
  // Key presses reach the focused grid first, so the dialog has to filter the grid's events to see
  // Enter.
  DBGrid1->installEventFilter(this);

  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { BitBtn1Click(); });
}

void TFormdcsp::FormShow() { DBGrid1->setFocus(); }

bool TFormdcsp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return is the main key and Enter the one on the number pad; both confirm. Returning true
    // keeps the grid from handling the key as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      BitBtn1Click();
      return true;
    }
  }
  return TFormDialog::eventFilter(watched, event);
}

void TFormdcsp::BitBtn3Click() {
  Query& goods = goods_;
  // The caller's query is changed for good: cancelling after a search does not bring back the
  // earlier hits.
  goods.Close();
  goods.SetSQL(QString::fromUtf8(kSearchSql));
  // With a percent sign on both sides the text may stand anywhere: "12" finds "A123". An empty
  // field becomes "%%", which filters out no row that has a code.
  const QString text = '%' + Edit1->text() + '%';
  goods.SetParam("spbh", text).SetParam("spmc", text).SetParam("xhgg", text);
  goods.Open();
}

void TFormdcsp::BitBtn1Click() { done(mrOk); }
