/*
 * Builds the query windows' grid on top of the read-only one, with sorting and the find dialog
 * switched on; document column tables are converted first.
 */
#include "queries/ui/QueryGrid.h"

#include "documents/ui/DocFamilyUi.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/ReadOnlyGrid.h"

DBGridEh* MakeQueryGrid(QWidget* parent, std::vector<GridColumn> columns) {
  DBGridEh* grid = MakeReadOnlyGrid(parent, std::move(columns));
  grid->SetSortable(true);
  grid->SetFindDialog(true);
  return grid;
}

DBGridEh* MakeQueryGrid(QWidget* parent, const std::vector<DocColumn>& columns) {
  return MakeQueryGrid(parent, GridColumnsOf(columns));
}
