// The grid of a list the operator only reads: whole rows, serial numbers and
// no editing (the statement, money-entry and progress windows; the query
// windows' MakeQueryGrid adds sorting and the find dialog).
#pragma once

#include <vector>

#include "platform/db/GridColumn.h"

class DBGridEh;
class QWidget;

DBGridEh* MakeReadOnlyGrid(QWidget* parent, std::vector<GridColumn> columns);
