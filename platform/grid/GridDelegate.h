// Draws and edits the cells of a data grid: ticks as a centred check box that
// a click anywhere in the cell toggles, other cells the standard way.
#pragma once

#include <QStyledItemDelegate>

class DataSetModel;

class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  GridDelegate(DataSetModel* model, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // A line edit aligned like the column's cells.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  bool IsTick(const QModelIndex& index) const;

  DataSetModel* model_;
};
