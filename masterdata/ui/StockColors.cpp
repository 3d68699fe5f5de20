/*
 * Returns a callback that finds the status column anew for each row it colours; without that
 * column, or with another status word, the default colours stand.
 */
#include "masterdata/ui/StockColors.h"

RowColorFunc StockStatusColors(const QString& statusField) {
  return [statusField](const DataSet& data, int row) {
    RowColors colors;
    const int col = data.FieldIndex(statusField);
    if (col < 0) return colors;
    const QString status = data.ValueAt(row, col).toString();
    if (status == QStringLiteral("过量"))
      colors.foreground = QColor(0, 128, 0);
    else if (status == QStringLiteral("不足"))
      colors.foreground = QColor(255, 0, 0);
    return colors;
  };
}
