// Draws prepared pages on any paint device and writes them to PDF and image files.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QString>

#include "platform/reportcore/PreparedReport.h"

class QPainter;

// Width and height with the shorter side first.
QSizeF UprightSize(const QSizeF& size);
// A page of the paper size (mm, either side first) set upright and then
// turned as asked, without margins.
QPageLayout UprightPageLayout(const QSizeF& paperMm, QPageLayout::Orientation orientation);
// The page a report page prints on: its size, landscape when it is wider than high.
QPageLayout ReportPageLayout(const QSizeF& pageMm);

// Draws one page with its top-left corner at origin (device pixels), at the
// given number of device pixels per millimetre.
void RenderPage(QPainter& painter, const PreparedPage& page, double pixelsPerMm,
                QPointF origin = QPointF());

// One page as a white image at the given resolution.
// The most pixels a page image holds: 256 MB in 32-bit colour.
inline constexpr double kMaxPagePixels = 64.0 * 1024 * 1024;
// The page as an image at dpi, lowered where the image would pass kMaxPagePixels.
QImage RenderPageImage(const PreparedPage& page, double dpi);

// Writes every page to a PDF file; false with a message.
bool ExportPdf(const PreparedReport& report, const QString& path, QString* error);

// Writes every page as an image ("JPG" or "BMP"): the first page to path, the
// next ones beside it with "_2", "_3", ... before the suffix. Returns the files written.
QStringList ExportImages(const PreparedReport& report, const QString& path, const char* format,
                         QString* error);

// The text items laid out as spreadsheet cells: one row per text line of a
// page (pages one below the other), one column per left edge.
CellGrid ReportCells(const PreparedReport& report);
