#include "platform/grid/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "platform/grid/DataSetModel.h"

GridFooter::GridFooter(QTableView* view, DataSetModel* model)
    : QWidget(view), view_(view), model_(model) {
  setAutoFillBackground(false);
  QHeaderView* header = view_->horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
  connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
  connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
  connect(model_, &DataSetModel::ValuesChanged, this, [this] { update(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { update(); });
}

int GridFooter::RowHeight() const { return fontMetrics().height() + 8; }

QSize GridFooter::sizeHint() const { return {view_->width(), RowHeight()}; }

void GridFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.button());
  p.setPen(pal.mid().color());
  p.drawLine(rect().topLeft(), rect().topRight());

  // Cells sit under their columns: the viewport's left edge in footer coordinates.
  const QWidget* viewport = view_->viewport();
  const int left = viewport->mapTo(view_, QPoint(0, 0)).x() - x();
  const QRect cells(left, 0, viewport->width(), height());
  p.setClipRect(cells);
  const QHeaderView* header = view_->horizontalHeader();
  for (int column = 0; column < model_->columnCount(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const QString text = model_->FooterCellText(column);
    const QRect cell(left + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                     height());
    if (!cell.intersects(cells)) continue;
    p.setPen(pal.mid().color());
    p.drawLine(cell.topRight(), cell.bottomRight());
    if (text.isEmpty()) continue;
    const Qt::Alignment a =
        (model_->ColumnAlignment(column) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    p.setPen(pal.buttonText().color());
    p.drawText(cell.adjusted(4, 0, -4, 0), a, text);
  }
}
