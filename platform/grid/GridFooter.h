// The footer row under a data grid: one cell per column, lined up with the
// columns as they are resized, moved and scrolled. A cell's text is never
// cut: a column too narrow for its footer figure is widened to hold it.
#pragma once

#include <QWidget>

class QTableView;
class DataSetModel;

class GridFooter : public QWidget {
  Q_OBJECT

 public:
  GridFooter(QTableView* view, DataSetModel* model);

  int RowHeight() const;
  QSize sizeHint() const override;
  // Where the column's footer text is drawn: its cell less the margins.
  QRect TextRect(int column) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The viewport's left edge in footer coordinates.
  int CellsLeft() const;
  // Widens the column to the width its footer text needs; never narrows it.
  void FitColumn(int column);
  void FitColumns();

  QTableView* view_;
  DataSetModel* model_;
};
