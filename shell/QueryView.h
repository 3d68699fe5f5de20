// Read-only views of a query's buffered rows for the shell's own windows: a
// table of chosen columns and a list of one column.
#pragma once

#include <QString>
#include <utility>
#include <vector>

class Query;
class QListWidget;
class QTableWidget;

// (field, column title) pairs.
using ViewColumns = std::vector<std::pair<QString, QString>>;

// Fills table with every row of q (row i is record i); the selection is kept by index.
void ShowRows(QTableWidget* table, const Query& q, const ViewColumns& columns);
// Fills list with the field of every row of q.
void ShowRows(QListWidget* list, const Query& q, const QString& field);
// A table set up for row selection, no editing.
void SetUpRowTable(QTableWidget* table);
