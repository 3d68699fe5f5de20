#include "queries/ui/QueryGrid.h"

#include "documents/ui/DocFamilyUi.h"
#include "platform/grid/DBGridEh.h"

DBGridEh* MakeQueryGrid(QWidget* parent, std::vector<GridColumn> columns) {
  auto* grid = new DBGridEh(parent);
  grid->SetColumns(std::move(columns));
  grid->SetRowSelect(true);
  grid->SetRowNumbers(true);
  grid->SetSortable(true);
  grid->SetFindDialog(true);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

DBGridEh* MakeQueryGrid(QWidget* parent, const std::vector<DocColumn>& columns) {
  return MakeQueryGrid(parent, GridColumnsOf(columns));
}
