/*
 * Builds the condition panel of a goods-and-period window and sets up its grids.
 * MakeGoodsPeriodPanel returns plain pointers to widgets that belong to the box, GoodsColumns puts
 * a window's own columns after the shared four, and ShowReadOnly attaches a query to a grid.
 */
#include "queries/ui/GoodsPeriodPanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/grid/DBGridEh.h"
#include "shell/common/ui/DateEdit.h"

GoodsPeriodPanel MakeGoodsPeriodPanel(QWidget* parent, const QString& goodsLabel,
                                      const QString& runButton,
                                      std::initializer_list<QPushButton*> buttons) {
  GoodsPeriodPanel p;
  p.box = new QGroupBox(QStringLiteral("统计条件"), parent);
  p.goods = new QLineEdit(p.box);
  p.from = new TDateEdit(p.box);
  p.to = new TDateEdit(p.box);
  p.hint = new QLabel(QStringLiteral("提示：请先点击“%1”按钮！").arg(runButton), p.box);
  p.periodHint = new QLabel(QStringLiteral("选择好日期时间段，为一天，一月或一年"), p.box);

  auto* fields = new QHBoxLayout;
  fields->addWidget(new QLabel(goodsLabel, p.box));
  fields->addWidget(p.goods);
  fields->addWidget(new QLabel(QStringLiteral("日期从"), p.box));
  fields->addWidget(p.from);
  fields->addWidget(new QLabel(QStringLiteral("到"), p.box));
  fields->addWidget(p.to);
  // The box takes over each button, whatever parent the window created it with, so the buttons are
  // deleted together with the box.
  for (QPushButton* b : buttons) {
    b->setParent(p.box);
    fields->addWidget(b);
  }
  fields->addStretch();
  p.goods->setMinimumWidth(160);
  p.from->SetNextFocus(p.to->Edit());

  // The row is handed back already closed by a stretch: a widget the window appends to hintRow
  // later sits at the right edge, not next to the hints.
  auto* hints = p.hintRow = new QHBoxLayout;
  for (QLabel* hint : {p.hint, p.periodHint}) {
    hint->setStyleSheet(QStringLiteral("color: red"));
    hints->addWidget(hint);
  }
  hints->addStretch();
  // Constructed on the box, this layout becomes the box's own; the two rows have no parent until
  // they are added to it.
  auto* rows = new QVBoxLayout(p.box);
  rows->addLayout(fields);
  rows->addLayout(hints);
  return p;
}

std::vector<GridColumn> GoodsColumns(std::initializer_list<GridColumn> more) {
  std::vector<GridColumn> columns{
      GridColumn("spbh", QStringLiteral("商品编号"), 100),
      GridColumn("spmc", QStringLiteral("商品名称"), 160),
      GridColumn("xhgg", QStringLiteral("型号规格 "), 120),
      GridColumn("dw", QStringLiteral("单位"), 50),
  };
  columns.insert(columns.end(), more);
  return columns;
}

void ShowReadOnly(DBGridEh* grid, Query* rows) {
  grid->SetRowSelect(true);
  grid->SetRowNumbers(true);
  grid->SetSortable(true);
  grid->SetDataSet(rows);
}
