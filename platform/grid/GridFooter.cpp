/*
 * Paints a row of footer cells under a table view. It keeps no layout of its own: each paint takes
 * column positions from the view's horizontal header and texts from the model, so the footer
 * follows scrolling and dragging. Header signals ask for a repaint, while a resize or a change of
 * values first widens columns whose text no longer fits. The widening is done on the header
 * itself, so grid cells and footer cells stay in line.
 */
#include "platform/grid/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <cmath>

#include "platform/grid/DataSetModel.h"

namespace {

// Room between a footer text and its cell's edges.
const int kTextMargin = 4;

}  // namespace

GridFooter::GridFooter(QTableView* view, DataSetModel* model)
    : QWidget(view), view_(view), model_(model) {
  setAutoFillBackground(false);
  QHeaderView* header = view_->horizontalHeader();
  // A column set, dragged or reset narrower than its footer text goes back to fit it.
  connect(header, &QHeaderView::sectionResized, this, [this](int column) {
    // FitColumn may resize the section, which emits sectionResized and enters this handler again;
    // the second pass finds the column wide enough and stops.
    FitColumn(column);
    update();
  });
  connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
  connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
  connect(model_, &DataSetModel::ValuesChanged, this, [this] {
    FitColumns();
    update();
  });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { update(); });
}

int GridFooter::RowHeight() const { return fontMetrics().height() + 8; }

QSize GridFooter::sizeHint() const { return {view_->width(), RowHeight()}; }

int GridFooter::CellsLeft() const {
  // The footer is a child of the view, so both positions are in view coordinates: a viewport at 31
  // and a footer at 1 give 30.
  return view_->viewport()->mapTo(view_, QPoint(0, 0)).x() - x();
}

QRect GridFooter::TextRect(int column) const {
  const QHeaderView* header = view_->horizontalHeader();
  // sectionViewportPosition already has the scroll offset taken off, so a column scrolled out to
  // the left gets a negative x.
  const QRect cell(CellsLeft() + header->sectionViewportPosition(column), 0,
                   header->sectionSize(column), height());
  return cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
}

void GridFooter::FitColumn(int column) {
  QHeaderView* header = view_->horizontalHeader();
  if (column < 0 || column >= model_->columnCount() || header->isSectionHidden(column)) return;
  const QString text = model_->FooterCellText(column);
  if (text.isEmpty()) return;
  // Rounded up so that no fraction of a pixel is cut: a text 50.2 wide needs 51 + 8 = 59.
  const int needed =
      static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + 2 * kTextMargin;
  if (header->sectionSize(column) < needed) header->resizeSection(column, needed);
}

void GridFooter::FitColumns() {
  for (int column = 0; column < model_->columnCount(); ++column) FitColumn(column);
}

void GridFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.button());
  p.setPen(pal.mid().color());
  p.drawLine(rect().topLeft(), rect().topRight());

  const QWidget* viewport = view_->viewport();
  const QRect cells(CellsLeft(), 0, viewport->width(), height());
  // Without the clip, a half-scrolled column would paint over the strip left of the viewport.
  p.setClipRect(cells);
  const QHeaderView* header = view_->horizontalHeader();
  for (int column = 0; column < model_->columnCount(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const QRect textRect = TextRect(column);
    // Puts back the margins TextRect took off, because the divider belongs at the cell's edge.
    const QRect cell = textRect.adjusted(-kTextMargin, 0, kTextMargin, 0);
    if (!cell.intersects(cells)) continue;
    p.setPen(pal.mid().color());
    p.drawLine(cell.topRight(), cell.bottomRight());
    const QString text = model_->FooterCellText(column);
    if (text.isEmpty()) continue;
    const Qt::Alignment a =
        (model_->ColumnAlignment(column) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    p.setPen(pal.buttonText().color());
    p.drawText(textRect, a, text);
  }
}
