// The data grid of every list, picker, editor and query window: a data set's
// rows under configured columns, with row numbers, footer sums, sorting by
// title click, ticks and cell edits posted at once, and row colours.
#pragma once

#include <QTableView>
#include <vector>

#include "platform/db/GridColumn.h"
#include "platform/grid/DataSetModel.h"

class GridFindDialog;
class GridFooter;

class DBGridEh : public QTableView {
  Q_OBJECT

 public:
  explicit DBGridEh(QWidget* parent = nullptr);
  ~DBGridEh() override;

  // The rows shown; the grid's current row and the data set's cursor follow each other.
  void SetDataSet(DataSet* data);
  DataSet* GetDataSet() const { return model_->GetDataSet(); }

  // The column table (see GridColumn); replaces the columns and clears the sort.
  void SetColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& Columns() const { return model_->Columns(); }
  int ColumnCount() const { return static_cast<int>(Columns().size()); }
  const GridColumn& Column(int column) const { return Columns()[column]; }
  DataSetModel* Model() const { return model_; }

  // Background and text colour of each row from the window (owner-drawn rows).
  void SetRowColor(RowColorFunc func) { model_->SetRowColor(std::move(func)); }
  // Whole-row selection (lists, pickers) or single cells (the editors' line grids).
  void SetRowSelect(bool on);
  void SetRowNumbers(bool on);
  // Title clicks sort the rows; Ctrl+click adds a column to the sort.
  void SetSortable(bool on) { sortable_ = on; }
  // Opt-in: while the grid has the focus, a wheel turn towards the user is a
  // Down key press and a turn away an Up key press, wherever in its window the
  // mouse is.
  void SetWheelAsArrowKeys(bool on);

  // Ctrl+F opens the find dialog (read-only lists and queries).
  void SetFindDialog(bool on) { findable_ = on; }
  // Shows the find dialog beside the grid and gives it (made on first use).
  GridFindDialog* OpenFindDialog();

  // Sorts as a title click does; with add, as a Ctrl+click.
  void SortByColumn(int column, bool add = false);
  // The sort in force, by grid column; empty when the rows are in query order.
  const std::vector<Query::SortKey>& SortKeys() const { return sortKeys_; }

  bool FooterShown() const;
  QString FooterText(int column) const { return model_->FooterCellText(column); }
  double FooterSum(int column) const { return model_->ColumnSum(column); }

  // The current column (the editors' handlers act on its number).
  int SelectedColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
  void SetSelectedColumn(int column);

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // The whole list in the grid: an on-demand set's count is asked of the
  // database now (under the wait cursor) where it is not known yet, so the
  // scrollbar spans every row and the last row is one move away.
  void ReachWholeList();

 signals:
  // A click in a cell of the column (after a tick in it was stored).
  void CellClick(int column);
  // The current cell left the column (after an edit in it was posted).
  void ColExit(int column);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads the rows first..last where they are not read yet, outside any
  // paint: a far read shows the wait cursor at once, over the grid painted
  // as it stands.
  void ReadRows(int first, int last);
  // Rows read on from those read within this many: no wait to show.
  static constexpr int kNearRows = 256;
  void FollowDataSet();
  // The data set's cursor to row, as the grid's current row moved there.
  void MoveDataSet(int row);
  void PlaceFooter();

  DataSetModel* model_;
  GridFooter* footer_ = nullptr;
  GridFindDialog* find_ = nullptr;
  bool findable_ = false;
  std::vector<Query::SortKey> sortKeys_;
  bool sortable_ = true;
  bool sorting_ = false;
  bool following_ = false;
  // A press on a tick box: the data set moves with the tick, on the release
  // (one action: a lock keeping the tick out is said as the tick's).
  QPersistentModelIndex tickPressed_;
  bool wheelAsKeys_ = false;
  int keepColumn_ = 0;
};

// The editors' line grid is the same grid, with cell selection.
using DBGrid = DBGridEh;
