/*
 * Paints prepared pages and turns them into PDF files, image files and spreadsheet cells.
 * RenderPage is the common path: it converts item positions from millimetres to device pixels and
 * hands texts, images and frames to the helpers. ExportPdf gives it a painter on a PDF writer,
 * while ExportImages goes through RenderPageImage, which gives it one on a white image.
 * ReportCells draws nothing and works from the positions of the texts alone.
 */
#include "platform/report/ReportRender.h"

#include <QCache>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

namespace {

// Text never shrinks below this share of its size to fit its box.
constexpr double kMinShrink = 0.6;
// Space between a frame and its text, mm.
constexpr double kPadding = 0.8;

QFont MakeFont(const ReportFont& f, double pointSize) {
  QFont font;
  font.setFamilies(f.families);
  font.setPointSizeF(pointSize);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void DrawText(QPainter& p, const PreparedItem& item, const QRectF& box, double pixelsPerMm) {
  if (item.text.isEmpty()) return;
  // Point sizes are relative to the device's own resolution.
  const double dpi = p.device()->logicalDpiY();
  // Ratio between the target's pixels per inch and the device's own. On a 96 dpi device at double
  // zoom pixelsPerMm is 7.559, so the scale is 2 and a 10 point font is asked for at 20.
  const double scale = pixelsPerMm * 25.4 / dpi;
  const QRectF inner = box.adjusted(kPadding * pixelsPerMm, 0, -kPadding * pixelsPerMm, 0);
  int flags = item.align | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
  double size = item.font.size * scale;
  QFont font = MakeFont(item.font, size);
  // Shrink a text that does not fit its box, down to a readable minimum.
  for (int step = 0; step < 8; ++step) {
    const QRectF need = QFontMetricsF(font, p.device()).boundingRect(inner, flags, item.text);
    const double ratio = std::min(inner.width() / std::max(need.width(), 1e-9),
                                  inner.height() / std::max(need.height(), 1e-9));
    if (ratio >= 0.999 || size <= item.font.size * scale * kMinShrink) break;
    // One step takes off at most 15 %, then the text is measured again, because a wrapped text
    // breaks differently at a smaller size. With a ratio that stays at 0.5 the size goes 1, 0.85,
    // 0.7225, 0.614, 0.6 and the loop ends at the floor.
    size = std::max(size * std::max(ratio, 0.85), item.font.size * scale * kMinShrink);
    font = MakeFont(item.font, size);
  }
  p.save();
  p.setFont(font);
  p.setPen(Qt::black);
  // A text still too large at the smallest size is cut at its box instead of running into its
  // neighbours.
  p.setClipRect(box);
  p.drawText(inner, flags, item.text);
  p.restore();
}

// The picture of an image item; a file that is missing or not a picture gives a null image.
// Pictures are kept while their file stays the same: pages are drawn again on every repaint.
QImage ReportImage(const QString& path) {
  static QCache<QString, QImage> cache(64 * 1024);  // KB
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile()) return {};
  const QString key =
      path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch());
  if (const QImage* known = cache.object(key)) return *known;
  QImage image(path);
  if (image.isNull()) return image;
  // Cost in KB, at least 1 and held within int: a 1000 x 1000 picture of 4 bytes a pixel costs
  // 3907, so 16 of them fit.
  const auto kb = static_cast<int>(std::min<qsizetype>(image.sizeInBytes() / 1024 + 1, INT_MAX));
  // The cache owns the copy it gets and deletes it at once when its cost is above the limit, so
  // the function returns its own image, not the cached one.
  cache.insert(key, new QImage(image), kb);
  return image;
}

// The picture fitted into its box, its proportions kept; a missing one leaves the box
// as an empty frame, so the page still prints.
void DrawImage(QPainter& p, const PreparedItem& item, const QRectF& box) {
  const QImage image = ReportImage(item.file);
  if (image.isNull()) {
    p.drawRect(box);
    return;
  }
  QSizeF size = image.size();
  // A 400 x 200 picture in a 100 x 100 box becomes 100 x 50, with 25 left free above and below.
  size.scale(box.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), size);
  target.moveCenter(box.center());
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(target, image);
  p.restore();
}

void DrawFrame(QPainter& p, const QRectF& r, int frame) {
  if (frame & kFrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
  if (frame & kFrameTop) p.drawLine(r.topLeft(), r.topRight());
  if (frame & kFrameRight) p.drawLine(r.topRight(), r.bottomRight());
  if (frame & kFrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

}  // namespace

void RenderPage(QPainter& p, const PreparedPage& page, double pixelsPerMm, QPointF origin) {
  auto toDevice = [&](QPointF mm) { return origin + mm * pixelsPerMm; };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const PreparedItem& item : page.items) {
    // The pen is at least one device pixel wide, so thin frames stay visible at low resolution,
    // and its square ends close the corners where two frame lines meet.
    QPen pen(Qt::black, std::max(item.frameWidth * pixelsPerMm, 1.0));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (item.kind == TemplateObject::Kind::Line) {
      p.drawLine(toDevice(item.line.p1()), toDevice(item.line.p2()));
      continue;
    }
    const QRectF box(toDevice(item.rect.topLeft()), toDevice(item.rect.bottomRight()));
    if (!item.background.isEmpty()) p.fillRect(box, QColor(item.background));
    if (item.kind == TemplateObject::Kind::Rect) {
      p.drawRect(box);
      continue;
    }
    if (item.kind == TemplateObject::Kind::Image) {
      DrawImage(p, item, box);
      DrawFrame(p, box, item.frame);
      continue;
    }
    DrawText(p, item, box, pixelsPerMm);
    p.setPen(pen);
    DrawFrame(p, box, item.frame);
  }
  p.restore();
}

QImage RenderPageImage(const PreparedPage& page, double dpi) {
  double pixelsPerMm = dpi / 25.4;
  // One page image stays within kMaxPagePixels: a larger resolution is
  // lowered to fit rather than allocating without bound.
  const double pixels = page.size.width() * page.size.height() * pixelsPerMm * pixelsPerMm;
  // The negation lets a size that is not a number take this branch too. A 1200 x 1200 mm page at
  // 300 dpi would need about 201 million pixels; the root lowers it to 6.83 pixels per mm, an
  // image of 8192 x 8192.
  if (!(pixels <= kMaxPagePixels)) {
    const double area = page.size.width() * page.size.height();
    pixelsPerMm = area > 0 ? std::sqrt(kMaxPagePixels / area) : 1;
  }
  QImage image(static_cast<int>(std::max(1L, std::lround(page.size.width() * pixelsPerMm))),
               static_cast<int>(std::max(1L, std::lround(page.size.height() * pixelsPerMm))),
               QImage::Format_RGB32);
  if (image.isNull()) return image;  // no memory for it: an empty page
  // The image carries the resolution really used, and DrawText reads it back as the device's dpi,
  // so the font scale comes out near 1.
  image.setDotsPerMeterX(std::lround(pixelsPerMm * 1000));
  image.setDotsPerMeterY(std::lround(pixelsPerMm * 1000));
  image.fill(Qt::white);
  QPainter p(&image);
  RenderPage(p, page, pixelsPerMm);
  return image;
}

QSizeF UprightSize(const QSizeF& size) {
  return {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

// Landscape makes QPageLayout swap the sides, so the size has to go in upright: 297 x 210 is
// passed as 210 x 297 and turned back. The margins are zero because the items' positions already
// contain them.
QPageLayout UprightPageLayout(const QSizeF& paperMm, QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(UprightSize(paperMm), QPageSize::Millimeter), orientation,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QPageLayout ReportPageLayout(const QSizeF& pageMm) {
  return UprightPageLayout(
      pageMm, pageMm.width() > pageMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool ExportPdf(const PreparedReport& report, const QString& path, QString* error) {
  if (report.IsEmpty()) {
    *error = QStringLiteral("报表没有内容。");
    return false;
  }
  QPdfWriter writer(path);
  writer.setResolution(600);
  writer.setTitle(report.title);
  writer.setCreator(QStringLiteral("Zenvar"));
  writer.setPageLayout(ReportPageLayout(report.pages.front().size));
  QPainter p;
  if (!p.begin(&writer)) {
    *error = QStringLiteral("无法写入文件 %1").arg(path);
    return false;
  }
  for (size_t i = 0; i < report.pages.size(); ++i) {
    // A layout set while painting counts from the next page on, so it comes before newPage; the
    // first page's was set before begin.
    if (i > 0) {
      writer.setPageLayout(ReportPageLayout(report.pages[i].size));
      writer.newPage();
    }
    RenderPage(p, report.pages[i], writer.resolution() / 25.4);
  }
  p.end();
  return true;
}

QStringList ExportImages(const PreparedReport& report, const QString& path, const char* format,
                         QString* error) {
  QStringList written;
  const QFileInfo info(path);
  for (size_t i = 0; i < report.pages.size(); ++i) {
    // The first page keeps the path as given. For "a.b.jpg" the second goes to "a.b_2.jpg", as
    // completeBaseName cuts at the last dot only.
    QString file = path;
    if (i > 0)
      file = info.dir().filePath(
          QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(i + 1).arg(info.suffix()));
    // This also fails for the null image of a page that got no memory. The files saved before it
    // stay on disk and are returned along with the message.
    if (!RenderPageImage(report.pages[i], 150).save(file, format, 90)) {
      *error = QStringLiteral("无法写入文件 %1").arg(file);
      return written;
    }
    written << file;
  }
  return written;
}

CellGrid ReportCells(const PreparedReport& report) {
  // Edges are compared in tenths of a millimetre, so objects placed alike line up.
  auto key = [](double mm) { return std::lround(mm * 10); };
  // The left edges of all pages are gathered first, so a column means the same place on each page.
  // Edges at 10.02 and 10.04 both give key 100 and share a column.
  std::set<long> lefts;
  for (const PreparedPage& page : report.pages)
    for (const PreparedItem& item : page.items)
      if (item.kind == TemplateObject::Kind::Text && !item.text.isEmpty())
        lefts.insert(key(item.rect.left()));
  std::map<long, int> column;
  for (long left : lefts) column.emplace(left, static_cast<int>(column.size()));

  CellGrid cells;
  for (const PreparedPage& page : report.pages) {
    std::map<long, QStringList> rows;  // top -> cells
    for (const PreparedItem& item : page.items) {
      if (item.kind != TemplateObject::Kind::Text || item.text.isEmpty()) continue;
      QStringList& row = rows[key(item.rect.top())];
      const int col = column[key(item.rect.left())];
      while (row.size() <= col) row << QString();
      // Two texts with the same top and left keys share a cell, joined by a space in item order.
      row[col] = row[col].isEmpty() ? item.text : row[col] + QLatin1Char(' ') + item.text;
    }
    for (auto& [top, row] : rows) cells.push_back(row);
  }
  return cells;
}
