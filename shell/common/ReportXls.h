// The preview's XLS export: a prepared report's text cells written as an .xls sheet.
#pragma once

#include <QString>

#include "platform/reportcore/ReportServices.h"

// Writes every cell as a label, row by row; false with the reason when the
// sheet would be too large or the file cannot be written (an existing file stays).
bool WriteCellsToXls(const QString& fileName, const CellGrid& cells, QString* error);
