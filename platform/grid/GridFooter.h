// The footer row under a data grid: one cell per column, lined up with the
// columns as they are resized, moved and scrolled.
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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTableView* view_;
  DataSetModel* model_;
};
