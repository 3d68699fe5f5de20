/*
 * Renders one page to a pixmap at the resolution the zoom calls for and shows it in a label inside
 * the scroll area. A new page, a new zoom or, in the fitting modes, a resize renders it again.
 */
#include "platform/report/ReportPageView.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

#include "platform/report/ReportRender.h"

ReportPageView::ReportPageView(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel) {
  canvas_->setAlignment(Qt::AlignCenter);
  setWidget(canvas_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
}

void ReportPageView::SetPage(const PreparedPage* page) {
  page_ = page;
  Redraw();
}

void ReportPageView::SetZoom(double zoom) {
  zoom_ = zoom;
  Redraw();
}

// With no page a fitting mode yields 1. Otherwise, at 96 dpi a 210 mm page is about 794 px wide,
// so a viewport of 818 px, less 24, gives a width fit of about 1.
double ReportPageView::EffectiveZoom() const {
  if (!page_ || zoom_ > 0) return zoom_ > 0 ? zoom_ : 1;
  const double screenPxPerMm = logicalDpiX() / 25.4;
  const QSize room = viewport()->size() - QSize(24, 24);
  const double byWidth = room.width() / (page_->size.width() * screenPxPerMm);
  const double byHeight = room.height() / (page_->size.height() * screenPxPerMm);
  const double fit = zoom_ == kFitWidth ? byWidth : std::min(byWidth, byHeight);
  return std::clamp(fit, 0.1, 8.0);
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (zoom_ <= 0) Redraw();
}

void ReportPageView::Redraw() {
  if (!page_) {
    canvas_->setPixmap(QPixmap());
    canvas_->resize(0, 0);
    return;
  }
  const double dpi = logicalDpiX() * EffectiveZoom() * devicePixelRatioF();
  QPixmap pixmap = QPixmap::fromImage(RenderPageImage(*page_, dpi));
  // Rendered in device pixels: at ratio 2 the image has twice the pixels but keeps its size on
  // screen.
  pixmap.setDevicePixelRatio(devicePixelRatioF());
  canvas_->setPixmap(pixmap);
  canvas_->resize(pixmap.deviceIndependentSize().toSize() + QSize(16, 16));
}
