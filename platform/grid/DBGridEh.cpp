/*
 * Shows a data set as a table and keeps the view's current cell and the data set's record in step.
 * A move in the view goes through currentChanged and MoveDataSet; a move in the data set comes
 * back through FollowDataSet, and following_ stops either from answering the other. The data set
 * may have fetched only part of its rows, so scrolling and moving ask for rows through ReadRows
 * and ReachWholeList, which show a failure as a message. Sort keys are held by view column and
 * handed over by field. The footer lies over the viewport, so the scroll range and scrollTo allow
 * for its height.
 */
#include "platform/grid/DBGridEh.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/PaintBreak.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFind.h"
#include "platform/grid/GridFooter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeepPainted.h"
#include "platform/ui/WaitCursor.h"

DBGridEh::DBGridEh(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this)) {
  setModel(model_);
  setItemDelegate(new GridDelegate(model_, this));
  footer_ = new GridFooter(this, model_);
  footer_->hide();
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectRows);
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  // Pixel scrolling lets the last row scroll clear of the footer.
  setVerticalScrollMode(ScrollPerPixel);
  setHorizontalScrollMode(ScrollPerPixel);
  setWordWrap(false);
  const int rowHeight = fontMetrics().height() + 6;
  verticalHeader()->setDefaultSectionSize(rowHeight);
  verticalHeader()->setMinimumSectionSize(rowHeight);
  // One fixed height for all rows lets moveCursor work out a page from the height of row 0.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (sortable_) SortByColumn(column, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
  });
  connect(this, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { emit CellClick(index.column()); });
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    // The reset drops the current cell, so its column is saved here for FollowDataSet to return
    // to.
    if (currentIndex().isValid()) keepColumn_ = currentIndex().column();
    // Rows reopened, appended or deleted are no longer in the sorted order.
    if (!sorting_ && !sortKeys_.empty()) {
      sortKeys_.clear();
      model_->SetSortMarks(sortKeys_);
    }
  });
  // Runs after the view's own reset, which setModel connected earlier, so the current cell set
  // here is not dropped again.
  connect(model_, &QAbstractItemModel::modelReset, this, &DBGridEh::FollowDataSet);
  // The thumb taken spans the whole list, so dragging it anywhere shows the rows there.
  connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, &DBGridEh::ReachWholeList);
  // Far rows are read before they are painted, not within the paint.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    // rowAt gives -1 where no row lies: at the top that becomes row 0, at the bottom the model's
    // last row.
    const int first = std::max(0, rowAt(0));
    const int last = rowAt(viewport()->height() - 1);
    ReadRows(first, last < 0 ? model_->rowCount() - 1 : last);
  });
}

DBGridEh::~DBGridEh() {
  if (wheelAsKeys_) qApp->removeEventFilter(this);
}

void DBGridEh::SetDataSet(DataSet* data) {
  // The old data set is disconnected first, so that its later moves no longer shift this grid's
  // current row.
  if (DataSet* old = model_->GetDataSet()) disconnect(old, nullptr, this, nullptr);
  sortKeys_.clear();
  model_->SetSortMarks(sortKeys_);
  model_->SetDataSet(data);
  if (data) connect(data, &Query::CurrentChanged, this, &DBGridEh::FollowDataSet);
  FollowDataSet();
}

void DBGridEh::SetColumns(std::vector<GridColumn> columns) {
  // The keys hold view column numbers, which mean nothing once the columns are replaced.
  sortKeys_.clear();
  model_->SetColumns(std::move(columns));
  for (int c = 0; c < ColumnCount(); ++c) {
    setColumnWidth(c, Column(c).width);
    setColumnHidden(c, !Column(c).visible);
  }
  const bool footer = std::any_of(Columns().begin(), Columns().end(), [](const GridColumn& c) {
    return c.footerSum || !c.footerText.isEmpty();
  });
  footer_->setVisible(footer);
  // Showing or hiding the footer changes how far the rows must scroll, so the range is worked out
  // again.
  updateGeometries();
  FollowDataSet();
}

void DBGridEh::SetRowSelect(bool on) { setSelectionBehavior(on ? SelectRows : SelectItems); }

void DBGridEh::SetRowNumbers(bool on) { verticalHeader()->setVisible(on); }

// The filter sits on the application because a wheel event goes to the widget under the pointer,
// which may be another one while this grid has the focus.
void DBGridEh::SetWheelAsArrowKeys(bool on) {
  if (on == wheelAsKeys_) return;
  wheelAsKeys_ = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

// Asks isHidden rather than isVisible, so the answer holds even while the grid's window is not
// shown yet.
bool DBGridEh::FooterShown() const { return !footer_->isHidden(); }

void DBGridEh::SetSelectedColumn(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  const int row = currentIndex().isValid() ? currentIndex().row() : 0;
  if (row < model_->rowCount()) setCurrentIndex(model_->index(row, column));
  // Kept even when there is no row to select, so that FollowDataSet picks this column once rows
  // come.
  keepColumn_ = column;
}

void DBGridEh::SortByColumn(int column, bool add) {
  DataSet* data = GetDataSet();
  if (!data || column < 0 || column >= ColumnCount() || model_->FieldOf(column) < 0) return;
  auto same = std::find_if(sortKeys_.begin(), sortKeys_.end(),
                           [column](const Query::SortKey& k) { return k.col == column; });
  std::vector<Query::SortKey> keys;
  // With column 2 sorted ascending, adding column 3 makes it the second key, ascending; adding 3
  // again turns its direction and leaves its place.
  if (add) {
    keys = sortKeys_;
    if (same != sortKeys_.end())
      keys[same - sortKeys_.begin()].ascending = !same->ascending;
    else
      keys.push_back({column, true});
  } else {
    // Only a sole key flips: column 2 alone turns descending on the next click, but with keys 2
    // and 3 a click on 2 starts over with 2 ascending.
    const bool flip = sortKeys_.size() == 1 && same != sortKeys_.end();
    keys = {{column, flip ? !same->ascending : true}};
  }
  std::vector<Query::SortKey> byField;
  for (const Query::SortKey& k : keys) byField.push_back({model_->FieldOf(k.col), k.ascending});
  // Tells the reset handler that a reset now comes from this sort, so that it does not clear the
  // keys.
  sorting_ = true;
  try {
    // Grouped rows of years sort for seconds.
    const WaitCursor wait;
    data->SortBy(byField);
    // Taken over only after SortBy returns: a sort that throws leaves the former keys, and the
    // marks set below show those.
    sortKeys_ = keys;
  } catch (const std::exception& e) {
    ShowMessage(ShownText(e));
  }
  sorting_ = false;
  model_->SetSortMarks(sortKeys_);
}

GridFindDialog* DBGridEh::OpenFindDialog() {
  if (!find_) find_ = new GridFindDialog(this);
  find_->Refresh();
  find_->show();
  find_->raise();
  find_->activateWindow();
  find_->Edit1->setFocus();
  return find_;
}

void DBGridEh::keyPressEvent(QKeyEvent* event) {
  if (findable_ && event->matches(QKeySequence::Find)) {
    OpenFindDialog();
    return;
  }
  QTableView::keyPressEvent(event);
  // The first or last row shown even when it was current already, the view
  // moved away from it by the thumb.
  if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && currentIndex().isValid())
    scrollTo(currentIndex());
}

void DBGridEh::ReachWholeList() {
  DataSet* data = GetDataSet();
  // Counting is skipped when there is nothing more to fetch or the count is known, so repeated
  // presses of the thumb do not count again.
  if (!data || !data->Active() || !data->CanFetchMore() || data->KnownCount()) return;
  try {
    // The wait shows at once, over the list as it now stands.
    const WaitCursor wait;
    PaintPending();
    data->CountRows();
  } catch (const std::exception& e) {
    ShowMessage(ShownText(e));
  }
}

// Reads the rows by asking for field 0 of the first and the last, hence the test for a set without
// fields. A range not wholly inside the model is ignored.
void DBGridEh::ReadRows(int first, int last) {
  DataSet* data = GetDataSet();
  if (!data || !data->Active() || data->FieldCount() == 0 || PaintBreak::Now() || first < 0 ||
      last < first || last >= model_->rowCount())
    return;
  if (data->RowAtHand(first) && data->RowAtHand(last)) return;
  try {
    // Rows read on from those read come at once; a far page may take a while.
    std::optional<WaitCursor> wait;
    // With 200 rows fetched, the wait cursor appears only from row 200 + kNearRows on.
    if (last >= data->FetchedCount() + kNearRows) {
      wait.emplace();
      PaintPending();
    }
    data->ValueAt(first, 0);
    data->ValueAt(last, 0);
  } catch (const std::exception& e) {
    ShowMessage(ShownText(e));
  }
}

QModelIndex DBGridEh::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  // Ctrl+End goes to the model's last row, so the whole list has to be reached before the base
  // class looks for it.
  if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier)) ReachWholeList();
  // A page down from the last rows read lands a page further.
  if (cursorAction == MovePageDown && model_->canFetchMore({}) && currentIndex().isValid()) {
    // A viewport 400 high with rows of 20 gives a page of 20. From row 85 of 100 the target, 105,
    // is past the end, so more rows are fetched before the base class moves.
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
    if (currentIndex().row() + page >= model_->rowCount()) model_->fetchMore({});
  }
  return QTableView::moveCursor(cursorAction, modifiers);
}

// The grid's current row follows the data set's cursor.
void DBGridEh::FollowDataSet() {
  DataSet* data = GetDataSet();
  if (!data || following_) return;
  const int row = data->RecNo();
  if (row < 0 || row >= model_->rowCount() || ColumnCount() == 0) return;
  // Already on the row: returning here leaves the current column as it is.
  if (currentIndex().isValid() && currentIndex().row() == row) return;
  int column = std::clamp(keepColumn_, 0, ColumnCount() - 1);
  // A hidden column cannot show the current cell, so the first visible one is taken instead.
  if (isColumnHidden(column)) {
    for (int c = 0; c < ColumnCount(); ++c)
      if (!isColumnHidden(c)) {
        column = c;
        break;
      }
  }
  // setCurrentIndex calls currentChanged, which would otherwise send the move back to the data
  // set.
  following_ = true;
  setCurrentIndex(model_->index(row, column));
  following_ = false;
}

// The data set's cursor follows the grid's current row.
void DBGridEh::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid()) keepColumn_ = current.column();
  // While a tick box is held down the move waits for mouseReleaseEvent, which makes it together
  // with the tick.
  if (current.isValid() && !tickPressed_.isValid()) MoveDataSet(current.row());
  if (previous.isValid() && current.isValid() && previous.column() != current.column())
    emit ColExit(previous.column());
}

void DBGridEh::MoveDataSet(int row) {
  DataSet* data = GetDataSet();
  if (!data || following_ || data->RecNo() == row) return;
  ReadRows(row, row);
  // MoveTo can signal CurrentChanged; the flag makes FollowDataSet ignore it, as the view is on
  // the row already.
  following_ = true;
  try {
    data->MoveTo(row);
  } catch (const std::exception& e) {
    ShowMessage(ShownText(e));
  }
  following_ = false;
}

void DBGridEh::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  const bool tick = event->button() == Qt::LeftButton && at.isValid() && Column(at.column()).tick &&
                    (model_->flags(at) & Qt::ItemIsUserCheckable);
  // Set before the base class handles the press, because that changes the current cell and
  // currentChanged looks at tickPressed_. The persistent index turns invalid if its row goes away
  // meanwhile.
  tickPressed_ = tick ? QPersistentModelIndex(at) : QPersistentModelIndex();
  QTableView::mousePressEvent(event);
}

void DBGridEh::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared at once, so that moves made during the release reach the data set as usual.
  const QPersistentModelIndex pressed = std::exchange(tickPressed_, {});
  if (!pressed.isValid()) return QTableView::mouseReleaseEvent(event);
  // The row a tick box was pressed on becomes the data set's current row
  // within the tick's action: what that move reads (a document's lines) waits
  // once with the tick, and a lock says the tick was not stored.
  std::optional<ActionNamed> ticking;
  // Released elsewhere, the press counts as a plain move to the row, not as a tick.
  if (indexAt(event->position().toPoint()) == pressed) ticking.emplace(Undone::Tick);
  // Moved before the base class handles the release, so that whatever the release sets off finds
  // the data set on this row.
  if (currentIndex().isValid()) MoveDataSet(currentIndex().row());
  QTableView::mouseReleaseEvent(event);
}

void DBGridEh::updateGeometries() {
  QTableView::updateGeometries();
  if (!footer_ || footer_->isHidden()) return;
  // The footer covers the bottom of the viewport; the rows scroll further by its height.
  const int extra = footer_->RowHeight();
  QScrollBar* bar = verticalScrollBar();
  // The base class has just set a range without the footer. With 2000 of rows, a footer of 20 and
  // a viewport of 400, the maximum becomes 1620 instead of 1600.
  const int max = std::max(0, verticalHeader()->length() + extra - viewport()->height());
  if (bar->maximum() != max) bar->setRange(0, max);
  PlaceFooter();
}

void DBGridEh::PlaceFooter() {
  const QRect vg = viewport()->geometry();
  const int left = verticalHeader()->isVisible() ? verticalHeader()->geometry().left() : vg.left();
  const int h = footer_->RowHeight();
  // QRect's bottom and right are the last pixels inside, hence the + 1: a viewport from 20 to 419
  // puts a footer of 20 at 400.
  footer_->setGeometry(left, vg.bottom() + 1 - h, vg.right() + 1 - left, h);
  footer_->raise();
  footer_->update();
}

void DBGridEh::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (!footer_ || footer_->isHidden() || !index.isValid()) return;
  // Keep the row above the footer.
  const int limit = viewport()->height() - footer_->RowHeight();
  const QRect cell = visualRect(index);
  // With a limit of 380, a cell ending at 389 scrolls by 10 and then ends at 379, just above the
  // footer.
  if (cell.bottom() >= limit)
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.bottom() + 1 - limit);
}

bool DBGridEh::eventFilter(QObject* watched, QEvent* event) {
  if (wheelAsKeys_ && event->type() == QEvent::Wheel && watched->isWidgetType()) {
    const QWidget* target = static_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    // The focus may also be in a child of the grid, such as an open cell editor.
    const bool focused = focus && (focus == this || isAncestorOf(focus));
    if (focused && target->window() == window()) {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      const QPoint delta = wheel->angleDelta();
      if (delta.y() == 0 && delta.x() != 0) return false;  // sideways: scroll as usual
      // One wheel event moves one row, whatever the size of its delta.
      QKeyEvent key(QEvent::KeyPress, delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(this, &key);
      // The event ends here, so the widget under the pointer does not scroll as well.
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}
