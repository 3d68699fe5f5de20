// Exports the rows of a grid, in the order shown, to an .xls file.
#pragma once

#include <QString>
#include <vector>

#include "shell/common/QueryToXls.h"

class DBGridEh;

// The "导出Excel" of the lists, queries, summaries and statements: asks for a
// file name, writes the grid, says "数据导出完毕！" and opens the file's folder.
// Nothing happens when the data set is closed or empty, or the dialog is cancelled.
// The grid keeps its current row and its sort.
void GridEhToXls(DataSet* data, const XlsGridSource& grid);
// The same for the editors' line grids.
void DBGridToXls(DataSet* data, const XlsGridSource& grid);

// The columns of a data grid as the export sees them, and the two exports of
// a window's grid: GridEhToXls(&List(), *dbgrid3).
std::vector<XlsColumn> GridXlsColumns(const DBGridEh& grid);
void GridEhToXls(DataSet* data, const DBGridEh& grid);
void DBGridToXls(DataSet* data, const DBGridEh& grid);
