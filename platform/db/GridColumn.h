// One column of a data grid: which field it shows and how, declared in a
// window's column table.
#pragma once

#include <QString>
#include <Qt>

// A window lists its columns as a table, for example
//   grid->SetColumns({
//       GridColumn("sfxz", "选择", 40).Tick(),
//       GridColumn("ddbh", "订单编号", 110).FooterText("合计"),
//       GridColumn("ddje", "订单金额", 80).Format("0.00").Sum(),
//   });
// Columns are counted from 0 in this order, hidden ones included (the
// column-exit and cell-click events and the export use these numbers).
struct GridColumn {
  QString field;                 // field name in the data set
  QString title;                 // title caption
  int width = 80;                // pixels
  QString format;                // "" plain number text; "0", "0.0", "0.00", ... fixed decimals
  Qt::Alignment alignment = {};  // empty: numbers right, everything else left
  bool readOnly = true;          // data columns are read-only unless made editable
  bool visible = true;
  bool tick = false;       // a yes/no field shown as a check box
  bool footerSum = false;  // footer shows the sum of the column over the rows
  QString footerText;      // caption in the footer cell (before the sum, if any)

  GridColumn() = default;
  GridColumn(QString fieldName, QString titleText, int widthPixels = 80)
      : field(std::move(fieldName)), title(std::move(titleText)), width(widthPixels) {}

  GridColumn& Format(const QString& f) {
    format = f;
    return *this;
  }
  GridColumn& Align(Qt::Alignment a) {
    alignment = a;
    return *this;
  }
  GridColumn& Editable(bool on = true) {
    readOnly = !on;
    return *this;
  }
  GridColumn& ReadOnly(bool on = true) {
    readOnly = on;
    return *this;
  }
  GridColumn& Hidden(bool on = true) {
    visible = !on;
    return *this;
  }
  // A tick column is editable by default: a toggle is posted at once.
  GridColumn& Tick() {
    tick = true;
    readOnly = false;
    return *this;
  }
  GridColumn& Sum() {
    footerSum = true;
    return *this;
  }
  GridColumn& FooterText(const QString& text) {
    footerText = text;
    return *this;
  }
};
