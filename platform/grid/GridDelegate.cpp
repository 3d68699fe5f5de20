/*
 * Paints a tick cell as the style's cell background with a check box in its middle, and turns a
 * left click or a key press on it into a write of the opposite state. Whether a cell is a tick is
 * looked up in the model's column table on each call, so the delegate holds no cell state. A
 * toggle goes through the model's setData, which posts it at once, and the next paint takes the
 * state from the model again. Other cells keep the standard behaviour, apart from the alignment of
 * their line editor.
 */
#include "platform/grid/GridDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/grid/DataSetModel.h"

GridDelegate::GridDelegate(DataSetModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// An invalid index has column -1 and so counts as no tick.
bool GridDelegate::IsTick(const QModelIndex& index) const {
  const int c = index.column();
  return c >= 0 && c < static_cast<int>(model_->Columns().size()) && model_->Columns()[c].tick;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  if (!IsTick(index)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem opt = option;
  // Copies the model's check state and colours into opt; the box below depends on that state.
  initStyleOption(&opt, index);
  const bool ticked = opt.checkState == Qt::Checked;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // Background and selection first, then the box in the middle of the cell.
  opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  opt.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  QStyleOptionViewItem box = opt;
  const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget);
  const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, widget);
  // For a cell from x 100 to 159 and a box 16 wide, the centre is 129 and the box starts at 121.
  box.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
  // Built afresh from enabled and on or off, so the cell's selection, focus and hover do not
  // affect how the box is drawn.
  box.state = (opt.state & QStyle::State_Enabled) | (ticked ? QStyle::State_On : QStyle::State_Off);
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // The model gives out edit values as text, for which the standard editor is a line edit; another
  // kind of editor would pass through unchanged.
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setAlignment((model_->ColumnAlignment(index.column()) & Qt::AlignHorizontal_Mask) |
                       Qt::AlignVCenter);
  return editor;
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!IsTick(index) || !(index.flags() & Qt::ItemIsUserCheckable))
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  // Reads the state at the moment of the toggle, so after a failed post the next click tries the
  // same change again. The model reports the failure itself, which is why the callers below ignore
  // the result.
  const auto toggle = [&] {
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  };
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The rectangle is the whole cell, not just the box; a release dragged out of it leaves the
      // tick alone.
      if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
      toggle();
      return false;  // the view still reports the click
    }
    case QEvent::MouseButtonDblClick:
      return true;  // a double click is two toggles, not an edit
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Returning true for these keys keeps the view from also using them for selection.
      if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
      toggle();
      return true;
    }
    default:
      return false;
  }
}
