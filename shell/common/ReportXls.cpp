/*
 * Exports a grid of text cells through XlsWriter after checking its size, and hands back a limit,
 * open, write or commit failure as the error text.
 */
#include "shell/common/ReportXls.h"

#include <algorithm>

#include "shell/common/QueryToXls.h"
#include "shell/common/XlsWriter.h"

bool WriteCellsToXls(const QString& fileName, const CellGrid& cells, QString* error) {
  qsizetype columns = 0;
  for (const QStringList& row : cells) columns = std::max(columns, row.size());
  if (const QString refused =
          XlsExportLimitError(static_cast<int>(cells.size()), static_cast<int>(columns));
      !refused.isEmpty()) {
    *error = refused;
    return false;
  }
  XlsWriter writer;
  if (writer.Create(fileName)) {
    // WriteLabel returns nothing; the writer remembers a failed write and Close reports it, so the
    // loop needs no checks.
    for (size_t r = 0; r < cells.size(); ++r)
      for (qsizetype c = 0; c < cells[r].size(); ++c)
        if (!cells[r][c].isEmpty())
          writer.WriteLabel(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
    if (writer.Close()) return true;
  }
  *error = writer.ErrorText();
  return false;
}
