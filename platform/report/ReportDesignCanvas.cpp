/*
 * Shows a report template as an editable page and turns mouse, keys and dropped fields into
 * changes of the model. The model holds the real template; the canvas works on a copy, with placed
 * items and their ids in matching order, rebuilt whenever the model reports a change. A drag
 * starts in the press, which picks drag_; moves change only preview values that painting reads,
 * and the release writes the result to the model. Object rectangles in the model are relative to
 * their band, and PageRect turns them into page millimetres. ToWidget and ToPage convert between
 * those and pixels.
 */
#include "platform/report/ReportDesignCanvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/report/ReportDesignModel.h"
#include "platform/report/ReportRender.h"

namespace {

// How near the pointer must be to a handle or a band's bottom edge (pixels).
constexpr double kGrip = 5;
// A press moved less than this is a click, not a drag (pixels).
constexpr double kDragStart = 3;

QString BandTitle(const QString& type, const QString& dataset) {
  if (type == QLatin1String("pageHeader")) return QStringLiteral("页眉");
  if (type == QLatin1String("masterHeader")) return QStringLiteral("表头");
  if (type == QLatin1String("detail")) return QStringLiteral("明细 %1").arg(dataset);
  if (type == QLatin1String("masterFooter")) return QStringLiteral("表尾");
  if (type == QLatin1String("pageFooter")) return QStringLiteral("页脚");
  // A type without a title of its own is shown by its stored name.
  return type;
}

}  // namespace

ReportDesignCanvas::ReportDesignCanvas(ReportDesignModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and the cursor could not change
  // over handles and band edges.
  setMouseTracking(true);
  setAcceptDrops(true);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Dark);
  connect(model_, &ReportDesignModel::Changed, this, &ReportDesignCanvas::Rebuild);
  // The signal comes only with a later change, so the first copy is taken here.
  Rebuild();
}

// At 96 dots per inch and zoom 1 this is about 3.78 pixels per mm. The horizontal resolution
// serves both directions, so the page keeps its proportions.
double ReportDesignCanvas::PixelsPerMm() const { return logicalDpiX() / 25.4 * zoom_; }

void ReportDesignCanvas::SetZoom(double zoom) {
  // The lower limit also keeps the scale above zero, since ToPage divides by it.
  zoom_ = std::clamp(zoom, 0.2, 8.0);
  Rebuild();
}

QPointF ReportDesignCanvas::ToWidget(QPointF pageMm) const {
  return QPointF(kBorder + kTitleGutter, kBorder) + pageMm * PixelsPerMm();
}

QPointF ReportDesignCanvas::ToPage(QPointF widget) const {
  return (widget - QPointF(kBorder + kTitleGutter, kBorder)) / PixelsPerMm();
}

QSize ReportDesignCanvas::sizeHint() const {
  const QSizeF page = template_.pageSize * PixelsPerMm();
  // The title gutter lies only on the left and is added once, the border on both sides. Rounding
  // up keeps the last part of a pixel inside the widget.
  return QSize(qCeil(page.width()) + 2 * kBorder + kTitleGutter,
               qCeil(page.height()) + 2 * kBorder);
}

QPointF ReportDesignCanvas::BandOrigin(int band) const {
  // Band tops count from the top margin, so both margins are added to reach page coordinates.
  return QPointF(template_.margins.left(), template_.margins.top() + model_->BandTop(band));
}

QRectF ReportDesignCanvas::PageRect(int id) const {
  return model_->Rect(id).translated(BandOrigin(model_->BandOf(id)));
}

void ReportDesignCanvas::Rebuild() {
  template_ = model_->Template();
  page_ = PreparedPage();
  page_.size = template_.pageSize;
  itemIds_.clear();
  // Bands in the file's order, as the ids are.
  for (int b = 0; b < model_->BandCount() && b < static_cast<int>(template_.bands.size()); ++b) {
    const TemplateBand& band = template_.bands[b];
    const QPointF origin = BandOrigin(b);
    const QList<int> ids = model_->ObjectIds(b);
    // Each item is added together with its id, so itemIds_[i] belongs to page_.items[i];
    // paintEvent relies on that. The second limit guards against a band with fewer ids than
    // objects.
    for (size_t i = 0; i < band.objects.size() && i < size_t(ids.size()); ++i) {
      const TemplateObject& o = band.objects[i];
      PreparedItem item = PlacedItem(o, band.type, origin, model_->Path());
      item.text = o.text;  // fields shown by name
      page_.items.push_back(item);
      itemIds_ << ids[static_cast<int>(i)];
    }
  }
  // Ids of objects that are gone, for instance after a delete, leave the selection; the others
  // keep their order.
  QList<int> kept;
  for (int id : selection_)
    if (model_->Contains(id)) kept << id;
  const bool lost = kept != selection_;
  selection_ = kept;
  resize(sizeHint());
  updateGeometry();
  update();
  // Sent last, when items, size and selection already agree, because a receiver may ask the canvas
  // for them at once.
  if (lost) emit SelectionChanged();
}

void ReportDesignCanvas::SetSelection(const QList<int>& ids) {
  // Drops repeated and unknown ids: {3, 3, 9} becomes {3} when the model has no 9.
  QList<int> kept;
  for (int id : ids)
    if (model_->Contains(id) && !kept.contains(id)) kept << id;
  // An unchanged selection sends no signal, so a receiver that sets the same selection again does
  // not start a loop. The order of the ids counts in the comparison.
  if (kept == selection_) return;
  selection_ = kept;
  // Remembered so that CurrentBand still names this band once the selection is cleared.
  if (!selection_.isEmpty()) clickedBand_ = model_->BandOf(selection_.first());
  update();
  emit SelectionChanged();
}

int ReportDesignCanvas::CurrentBand() const {
  if (!selection_.isEmpty()) return model_->BandOf(selection_.first());
  // The band clicked last may have been removed since, or be -1 after a click outside all bands,
  // so its range is checked. The first band is the fallback, and -1 means the template has none.
  if (clickedBand_ >= 0 && clickedBand_ < model_->BandCount()) return clickedBand_;
  return model_->BandCount() > 0 ? 0 : -1;
}

int ReportDesignCanvas::ObjectAt(QPointF pageMm) const {
  // Five pixels turned into millimetres, about 1.3 at 3.78 pixels per mm, so the reach on screen
  // is the same at every zoom.
  const double slack = kGrip / PixelsPerMm();  // lines are thin
  // Searched from the end, so of two overlapping objects the later one is taken. An id of 0 stands
  // for no object.
  for (int i = static_cast<int>(itemIds_.size()) - 1; i >= 0; --i)
    if (PageRect(itemIds_[i]).adjusted(-slack, -slack, slack, slack).contains(pageMm))
      return itemIds_[i];
  return 0;
}

int ReportDesignCanvas::BandAt(QPointF pageMm) const {
  for (int b = 0; b < model_->BandCount(); ++b) {
    const double top = BandOrigin(b).y();
    const double height = model_->Band(b).value(QStringLiteral("height")).toDouble();
    // The bottom is left out, so a point on the border of two touching bands belongs to the lower
    // one. Only the height counts; a point beside the band also hits it.
    if (pageMm.y() >= top && pageMm.y() < top + height) return b;
  }
  return -1;
}

int ReportDesignCanvas::NearestBand(QPointF pageMm) const {
  int nearest = -1;
  double best = 0;
  for (int b = 0; b < model_->BandCount(); ++b) {
    const double top = BandOrigin(b).y();
    const double bottom = top + model_->Band(b).value(QStringLiteral("height")).toDouble();
    // Zero inside a band, otherwise the distance to its nearer edge. For bands at 10 to 30 and 30
    // to 50, a pointer at 60 is 30 and 10 away, so the second is taken; on a tie the earlier band
    // stays.
    const double off = pageMm.y() < top ? top - pageMm.y() : std::max(0.0, pageMm.y() - bottom);
    if (nearest < 0 || off < best) {
      nearest = b;
      best = off;
    }
  }
  return nearest;
}

int ReportDesignCanvas::BandEdgeAt(QPointF widget) const {
  for (int b = 0; b < model_->BandCount(); ++b) {
    const double bottom = BandOrigin(b).y() + model_->Band(b).value("height").toDouble();
    // Compared in pixels so that the grip does not shrink with the zoom. The x position is not
    // looked at, so the edge can be caught along its whole length, the title gutter included.
    if (std::abs(ToWidget(QPointF(0, bottom)).y() - widget.y()) <= kGrip) return b;
  }
  return -1;
}

ReportDesignCanvas::Drag ReportDesignCanvas::HandleAt(QPointF widget) const {
  // Handles exist only for a single object, as paintEvent draws them.
  if (selection_.size() != 1) return Drag::None;
  const QRectF r(ToWidget(PageRect(selection_.first()).topLeft()),
                 ToWidget(PageRect(selection_.first()).bottomRight()));
  // The whole right edge reacts, not just the square drawn at its middle; the same holds for the
  // bottom edge below.
  const bool right = std::abs(widget.x() - r.right()) <= kGrip && widget.y() >= r.top() - kGrip &&
                     widget.y() <= r.bottom() + kGrip;
  const bool bottom = std::abs(widget.y() - r.bottom()) <= kGrip &&
                      widget.x() >= r.left() - kGrip && widget.x() <= r.right() + kGrip;
  // Near the corner both tests are true, so this case must come before the single edges.
  if (right && bottom) return Drag::ResizeCorner;
  if (right) return Drag::ResizeRight;
  if (bottom) return Drag::ResizeBottom;
  return Drag::None;
}

QRectF ReportDesignCanvas::DraggedRect(int id) const {
  if (!selection_.contains(id)) return PageRect(id);
  if (drag_ == Drag::Move) return PageRect(id).translated(dragDeltaMm_);
  // dragRect_ is relative to the band, like the model's rectangles, so the band's origin is added
  // here.
  if (drag_ == Drag::ResizeRight || drag_ == Drag::ResizeBottom || drag_ == Drag::ResizeCorner)
    return dragRect_.translated(BandOrigin(model_->BandOf(id)));
  return PageRect(id);
}

void ReportDesignCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double ppm = PixelsPerMm();
  const QRectF page(ToWidget(QPointF(0, 0)),
                    ToWidget(QPointF(page_.size.width(), page_.size.height())));
  p.fillRect(page, Qt::white);
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.drawRect(page);

  // Margins, then each band: its area, its bottom edge (dragged for the height) and its title.
  const QRectF printable(ToWidget(QPointF(template_.margins.left(), template_.margins.top())),
                         ToWidget(QPointF(page_.size.width() - template_.margins.right(),
                                          page_.size.height() - template_.margins.bottom())));
  p.setPen(QPen(QColor(170, 170, 220), 1, Qt::DashLine));
  p.drawRect(printable);
  QFont titleFont = font();
  // A font set in pixels reports -1 as its point size; the minimum of 7 covers that case too.
  titleFont.setPointSizeF(std::max(7.0, titleFont.pointSizeF() - 1));
  p.setFont(titleFont);
  for (int b = 0; b < model_->BandCount(); ++b) {
    const QJsonObject band = model_->Band(b);
    double height = band.value(QStringLiteral("height")).toDouble();
    // The height under the pointer is only a preview: the bands below keep their places until the
    // release stores it.
    if (drag_ == Drag::BandHeight && dragBand_ == b) height = dragHeight_;
    const QPointF top = ToWidget(BandOrigin(b));
    const QRectF area(QPointF(printable.left(), top.y()),
                      QPointF(printable.right(), top.y() + height * ppm));
    // During a move the band that would receive the objects is lit, otherwise the one CurrentBand
    // names.
    const int lit = drag_ == Drag::Move ? dragTarget_ : CurrentBand();
    p.fillRect(area, b == lit ? QColor(245, 248, 255) : QColor(250, 250, 250));
    p.setPen(QPen(QColor(90, 120, 200), 1, Qt::DashLine));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.setPen(QColor(60, 60, 60));
    // One line, cut to the gutter: a low band's title must not cover the next one's.
    const QRectF title(4, area.top(), kTitleGutter + kBorder - 8, area.height());
    const QString text = p.fontMetrics().elidedText(
        BandTitle(model_->BandTypeOf(b), band.value(QStringLiteral("dataset")).toString()),
        Qt::ElideRight, static_cast<int>(title.width()));
    p.save();
    p.setClipRect(title);
    p.drawText(title, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.restore();
  }

  // A millimetre grid is too dense to draw; every 10 mm guides the eye.
  p.setPen(QPen(QColor(225, 225, 225), 1, Qt::DotLine));
  for (double x = 10; x < page_.size.width(); x += 10)
    p.drawLine(ToWidget(QPointF(x, 0)), ToWidget(QPointF(x, page_.size.height())));

  // The objects as they print, dragged ones where the pointer has them.
  PreparedPage shown = page_;
  for (size_t i = 0; i < shown.items.size(); ++i) {
    const int id = itemIds_[static_cast<int>(i)];
    // A rubber band changes no positions, so the items stay where Rebuild placed them.
    if (!selection_.contains(id) || drag_ == Drag::None || drag_ == Drag::Rubber) continue;
    const QRectF to = DraggedRect(id);
    const QRectF from = PageRect(id);
    PreparedItem& item = shown.items[i];
    // A line is held by its end points rather than by a rectangle, so it is shifted by the
    // distance its box has moved.
    if (item.kind == TemplateObject::Kind::Line)
      item.line.translate(to.topLeft() - from.topLeft());
    else
      item.rect = to;
  }
  RenderPage(p, shown, ppm, ToWidget(QPointF(0, 0)));

  // Text objects without a frame show their box faintly, so they can be found.
  p.setRenderHint(QPainter::Antialiasing, false);
  // Done after RenderPage and with antialiasing off, so the helper frames lie on top as thin,
  // sharp lines.
  for (size_t i = 0; i < shown.items.size(); ++i) {
    const PreparedItem& item = shown.items[i];
    if (item.kind != TemplateObject::Kind::Text || item.frame == kFrameAll) continue;
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    p.drawRect(QRectF(ToWidget(item.rect.topLeft()), ToWidget(item.rect.bottomRight())));
  }
  for (int id : selection_) {
    const QRectF r = DraggedRect(id);
    const QRectF box(ToWidget(r.topLeft()), ToWidget(r.bottomRight()));
    p.setPen(QPen(QColor(0, 90, 220), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(-1, -1, 1, 1));
    if (selection_.size() == 1) {
      p.setBrush(QColor(0, 90, 220));
      for (QPointF h : {QPointF(box.right(), box.center().y()),
                        QPointF(box.center().x(), box.bottom()), box.bottomRight()})
        p.drawRect(QRectF(h - QPointF(3, 3), QSizeF(6, 6)));
    }
  }
  // rubber_ is kept in widget pixels, unlike the other drag values, and can be drawn without
  // converting.
  if (drag_ == Drag::Rubber) {
    p.setPen(QPen(QColor(0, 90, 220), 1, Qt::DashLine));
    p.setBrush(QColor(0, 90, 220, 30));
    p.drawRect(rubber_);
  }
}

void ReportDesignCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setFocus();
  pressAt_ = event->position();
  dragDeltaMm_ = QPointF();
  const QPointF mm = ToPage(pressAt_);
  // Handles are tried before objects, because they reach past the box of the selected object and a
  // neighbour there would otherwise take the press.
  const Drag handle = HandleAt(pressAt_);
  if (handle != Drag::None) {
    drag_ = handle;
    // Starts as the present rectangle, so a release without any movement writes back the same
    // values.
    dragRect_ = model_->Rect(selection_.first());
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int id = ObjectAt(mm);
  if (id == 0) {
    const int edge = BandEdgeAt(pressAt_);
    // Edges come after objects, so an object lying on a band's edge can still be picked. With Ctrl
    // the press goes on to a rubber band instead.
    if (edge >= 0 && !ctrl) {
      drag_ = Drag::BandHeight;
      dragBand_ = edge;
      dragHeight_ = model_->Band(edge).value(QStringLiteral("height")).toDouble();
      return;
    }
    // Set before the selection is cleared, since that sends SelectionChanged and a receiver asking
    // for CurrentBand should get the band just clicked.
    clickedBand_ = BandAt(mm);
    drag_ = Drag::Rubber;
    rubber_ = QRectF(pressAt_, QSizeF());
    // With Ctrl the selection stays, and the rubber band adds to it on release.
    if (!ctrl) SetSelection({});
    update();
    return;
  }
  // A Ctrl press only adds or removes the object and starts no drag.
  if (ctrl) {
    QList<int> s = selection_;
    if (s.contains(id))
      s.removeAll(id);
    else
      s << id;
    SetSelection(s);
    drag_ = Drag::None;
    return;
  }
  // Pressing an object that is already selected keeps the others selected, so that a group can be
  // dragged together.
  if (!selection_.contains(id)) SetSelection({id});
  // A move keeps to one band: the others of the selection stay behind.
  QList<int> sameBand;
  for (int s : selection_)
    if (model_->BandOf(s) == model_->BandOf(id)) sameBand << s;
  SetSelection(sameBand);
  drag_ = Drag::Move;
  // Begins with the object's own band, so a plain click does not count as a change of band on
  // release.
  dragTarget_ = model_->BandOf(id);
}

void ReportDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (drag_ == Drag::None) {
    // The same order as in mousePressEvent, so the cursor announces what a press at this point
    // would do.
    const Drag handle = HandleAt(at);
    if (handle == Drag::ResizeCorner)
      setCursor(Qt::SizeFDiagCursor);
    else if (handle == Drag::ResizeRight)
      setCursor(Qt::SizeHorCursor);
    else if (handle == Drag::ResizeBottom || (ObjectAt(ToPage(at)) == 0 && BandEdgeAt(at) >= 0))
      setCursor(Qt::SizeVerCursor);
    else
      unsetCursor();
    return;
  }
  // Measured from the press, not from the last event, and applied to the model's unchanged values,
  // so rounding and snapping do not add up over many moves.
  const QPointF deltaMm = (at - pressAt_) / PixelsPerMm();
  switch (drag_) {
    case Drag::Move: {
      // The sum of both distances counts: 1 and 1 pixel is still a click, 2 and 1 starts the drag.
      if ((at - pressAt_).manhattanLength() < kDragStart) return;
      // The band under the pointer (or nearest to it, between bands) takes the objects.
      const int over = NearestBand(ToPage(at));
      if (over >= 0) dragTarget_ = over;
      dragDeltaMm_ = model_->SnapMove(selection_, deltaMm, dragTarget_);
      break;
    }
    case Drag::ResizeRight:
    case Drag::ResizeBottom:
    case Drag::ResizeCorner: {
      const int id = selection_.first();
      const int band = model_->BandOf(id);
      QRectF r = model_->Rect(id);
      // The corner passes both this test and the next and so changes both sides. Limiting each to
      // the opposite side lets the size fall to zero but not below.
      if (drag_ != Drag::ResizeBottom)
        r.setRight(std::max(r.left(), model_->SnapX(band, r.right() + deltaMm.x(), {id})));
      if (drag_ != Drag::ResizeRight)
        r.setBottom(std::max(r.top(), model_->SnapY(band, r.bottom() + deltaMm.y(), {id})));
      dragRect_ = r;
      break;
    }
    case Drag::BandHeight:
      // Whole millimetres, at least 1: a height of 20 dragged by 3.4 gives 23, and dragged by -25
      // gives 1.
      dragHeight_ = std::max(
          1.0, std::round(model_->Band(dragBand_).value("height").toDouble() + deltaMm.y()));
      break;
    case Drag::Rubber:
      // Normalized so that dragging up or to the left also gives a proper rectangle, whose corners
      // the release converts.
      rubber_ = QRectF(pressAt_, at).normalized();
      break;
    case Drag::None:
      break;
  }
  update();
}

void ReportDesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Drag drag = drag_;
  // Cleared before the model is written: its Changed signal runs Rebuild, and whatever reacts to
  // that must not apply the drag a second time to objects already moved.
  drag_ = Drag::None;
  switch (drag) {
    case Drag::Move:
      // Another target band needs MoveToBand, since positions are relative to the band. Within the
      // same band a zero distance was just a click and writes nothing.
      if (!selection_.isEmpty() && dragTarget_ != model_->BandOf(selection_.first()))
        model_->MoveToBand(selection_, dragTarget_, dragDeltaMm_);
      else if (!dragDeltaMm_.isNull())
        model_->Move(selection_, dragDeltaMm_);
      break;
    case Drag::ResizeRight:
    case Drag::ResizeBottom:
    case Drag::ResizeCorner:
      model_->SetRect(selection_.first(), dragRect_);
      break;
    case Drag::BandHeight:
      model_->SetBandProperty(dragBand_, QStringLiteral("height"), dragHeight_);
      break;
    case Drag::Rubber: {
      const QRectF mm(ToPage(rubber_.topLeft()), ToPage(rubber_.bottomRight()));
      // Starts from the present selection, which a press without Ctrl has emptied. Only objects
      // lying wholly inside the rubber band are added.
      QList<int> s = selection_;
      for (int id : itemIds_)
        if (mm.contains(PageRect(id)) && !s.contains(id)) s << id;
      SetSelection(s);
      break;
    }
    case Drag::None:
      break;
  }
  update();
}

void ReportDesignCanvas::keyPressEvent(QKeyEvent* event) {
  // Arrow keys move by 1 mm, or by 0.1 mm with Shift, and do not go through SnapMove.
  const double step = event->modifiers() & Qt::ShiftModifier ? 0.1 : 1;
  QPointF delta;
  switch (event->key()) {
    case Qt::Key_Left:
      delta = QPointF(-step, 0);
      break;
    case Qt::Key_Right:
      delta = QPointF(step, 0);
      break;
    case Qt::Key_Up:
      delta = QPointF(0, -step);
      break;
    case Qt::Key_Down:
      delta = QPointF(0, step);
      break;
    case Qt::Key_Delete:
      model_->Delete(selection_);
      return;
    default:
      // Other keys go to the base class, which leaves them unhandled so that they reach the parent
      // window.
      QWidget::keyPressEvent(event);
      return;
  }
  if (!selection_.isEmpty()) model_->Move(selection_, delta);
}

void ReportDesignCanvas::dragEnterEvent(QDragEnterEvent* event) {
  // Only the kind of data is checked on entering; whether a band lies under the pointer is decided
  // with each move.
  if (event->mimeData()->hasFormat(QLatin1String(kFieldMimeType))) event->acceptProposedAction();
}

void ReportDesignCanvas::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasFormat(QLatin1String(kFieldMimeType)) &&
      BandAt(ToPage(event->position())) >= 0)
    event->acceptProposedAction();
  else
    event->ignore();
}

void ReportDesignCanvas::dropEvent(QDropEvent* event) {
  const QString field = QString::fromUtf8(event->mimeData()->data(QLatin1String(kFieldMimeType)));
  const QPointF mm = ToPage(event->position());
  const int band = BandAt(mm);
  // Checked again for the actual drop point; a drop outside the bands or without a field name
  // changes nothing.
  if (field.isEmpty() || band < 0) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  setFocus();
  // The drop point is passed relative to its band. An id of 0 means no object to select, and the
  // selection then stays as it was.
  if (const int id = model_->AddField(band, field, mm - BandOrigin(band))) SetSelection({id});
}
