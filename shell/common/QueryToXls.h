// Writes the rows of a data set, under given column titles, to an .xls file:
// no dialog and no message, so stores, the report export and the grids' export
// share it.
#pragma once

#include <QString>
#include <vector>

#include "platform/db/Progress.h"
#include "platform/db/Query.h"

// One grid column as the export sees it. A hidden column writes nothing but
// keeps its sheet column.
struct XlsColumn {
  QString title;
  QString field;
  bool visible = true;
};

// What the export needs of a grid: its columns in display order, hidden ones
// included. The rows come from the grid's data set in its current order.
class XlsGridSource {
 public:
  virtual ~XlsGridSource() = default;
  virtual std::vector<XlsColumn> XlsColumns() const = 0;
};

// A fixed column list, for grids described by data and for tests.
class XlsColumnList : public XlsGridSource {
 public:
  explicit XlsColumnList(std::vector<XlsColumn> columns) : columns_(std::move(columns)) {}
  std::vector<XlsColumn> XlsColumns() const override { return columns_; }

 private:
  std::vector<XlsColumn> columns_;
};

// The message refusing an export of more rows or columns than a sheet holds,
// empty when it fits.
QString XlsExportLimitError(int rowCount, int columnCount);
// The same for a data set, counted no further than a sheet's rows and one:
// the rows of a list read a screen at a time stay unread. counted moves
// with the rows the database counts; *rowCount gets the count.
QString XlsExportLimitError(const DataSet& data, int columnCount,
                            ProgressSink& counted = NoProgress(), int* rowCount = nullptr);

// Writes the titles to row 0 and the data set's rows, in their current order,
// below them: texts as labels, integers 0-65535 as integer cells, other numbers
// as number cells, a missing number as an empty cell, anything else as its text. No dialog and no
// message; the cursor does not move. False, with the reason in *error, when the export is refused
// or the file cannot be written; an existing file then stays as it was. A data set of more rows
// than a sheet holds is refused on its count, none of its rows read; progress counts the rows
// written.
bool WriteQueryToXls(const QString& fileName, const DataSet& data,
                     const std::vector<XlsColumn>& columns, QString* error = nullptr,
                     ProgressSink& progress = NoProgress());
