// What the stock movement report and the per-goods detail share on screen:
// the group "统计条件" with the goods text, the period and the window's
// buttons over two red hints, and their read-only result grids.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "platform/db/GridColumn.h"

class DBGridEh;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Query;
class TDateEdit;

struct GoodsPeriodPanel {
  QGroupBox* box;
  QLineEdit* goods;
  TDateEdit* from;  // its ">>>" moves the focus on to the end date
  TDateEdit* to;
  QLabel* hint;        // "提示：请先点击“…”按钮！"
  QLabel* periodHint;  // "选择好日期时间段，为一天，一月或一年"
  QHBoxLayout* hintRow;
};

// The buttons are created by the window (parent: any) and placed in the row.
GoodsPeriodPanel MakeGoodsPeriodPanel(QWidget* parent, const QString& goodsLabel,
                                      const QString& runButton,
                                      std::initializer_list<QPushButton*> buttons);

// The goods columns both windows' goods grids begin with (code, name, model,
// unit), then the window's own.
std::vector<GridColumn> GoodsColumns(std::initializer_list<GridColumn> more);

// A result grid of a query window: whole rows, serial numbers, sorted by a
// title click (Ctrl+click adds a column), nothing edited.
void ShowReadOnly(DBGridEh* grid, Query* rows);
