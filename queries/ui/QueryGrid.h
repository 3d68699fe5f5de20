// The grid of the query, summary and report windows: read-only, whole rows,
// serial numbers, local sort on title clicks (Ctrl+click adds a column), the
// find dialog (Ctrl+F); the export writes its visible columns in its order.
#pragma once

#include <vector>

#include "documents/DocColumn.h"
#include "platform/db/GridColumn.h"

class DBGridEh;
class QWidget;

DBGridEh* MakeQueryGrid(QWidget* parent, std::vector<GridColumn> columns);
// A descriptor's column table as grid columns.
DBGridEh* MakeQueryGrid(QWidget* parent, const std::vector<DocColumn>& columns);
