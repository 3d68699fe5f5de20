/*
 * Sets up a data grid over the given columns with every edit trigger off, so no click or key opens
 * a cell editor.
 */
#include "platform/grid/ReadOnlyGrid.h"

#include "platform/grid/DBGridEh.h"

DBGridEh* MakeReadOnlyGrid(QWidget* parent, std::vector<GridColumn> columns) {
  auto* grid = new DBGridEh(parent);
  grid->SetColumns(std::move(columns));
  grid->SetRowSelect(true);
  grid->SetRowNumbers(true);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}
