/*
 * Joins cells in row and column order; an empty one keeps its separator, so "a", "", "b" gives
 * "a||b".
 */
#include "support/XlsSheet.h"

#include <QStringList>

#include "platform/xls/XlsReader.h"

QString SheetText(const XlsReader& reader) {
  QStringList rows;
  for (int r = 0; r < reader.RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < reader.ColumnCount(); ++c) cells << reader.Cell(r, c);
    rows << cells.join('|');
  }
  return rows.join('\n');
}

QString SheetText(const QString& file) { return SheetText(XlsReader(file)); }
