// A report prepared into pages of positioned items (millimetres on the page),
// independent of any paint device: what preview, print and export draw, and
// what tests inspect.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/reportcore/ReportServices.h"
#include "platform/reportcore/ReportTemplate.h"

struct PreparedItem {
  TemplateObject::Kind kind = TemplateObject::Kind::Text;
  QString band;  // "pageHeader", "masterHeader", "detail", "masterFooter", "pageFooter"
  QString name;  // the template object's name
  QRectF rect;   // text and rectangles
  QLineF line;   // lines
  QString text;
  ReportFont font;
  int align = 0;
  bool wrap = false;
  int frame = kFrameNone;
  double frameWidth = 0.2;
  QString background;
  QString file;  // images: the picture's full path
};

struct PreparedPage {
  QSizeF size;  // mm
  std::vector<PreparedItem> items;
  int detailRows = 0;  // detail rows placed on the page

  // Texts of the text items, in the order they were placed.
  QStringList Texts() const;
  // Texts of the items made from the template object of that name.
  QStringList TextsOf(const QString& name) const;
};

struct PreparedReport {
  QString source;  // the template file
  QString title;
  std::vector<PreparedPage> pages;
  PrintContext context;  // the document this report prints, if any

  bool IsEmpty() const { return pages.empty(); }
  // Every text of every page, pages in order.
  QStringList AllTexts() const;
};

// An object of a band as an item placed at origin (mm on the page), its text left to the
// caller; an image's file is found beside the template file at templatePath.
PreparedItem PlacedItem(const TemplateObject& object, BandType band, QPointF origin,
                        const QString& templatePath);
// Where an image of the template at templatePath is read from: its file name taken
// relative to the template's folder.
QString ReportImagePath(const QString& templatePath, const QString& file);

// The most lines a list's print fills its buffers with: the prepared pages
// of every line are held in memory while the preview is open.
constexpr int kMostPrintedLines = 20000;
// The message refusing the print of a list of lines lines, empty when they
// fit; asked before the buffers are filled, on a count from the database
// that may stop one line past the limit.
QString PrintLimitError(qint64 lines);

// Builds the pages from a template and its bridges' current rows (opened
// afresh). False with a message when a bridge or a field is unknown or a
// data set cannot be read.
bool PrepareReport(const ReportTemplate& tpl, PreparedReport* out, QString* error);

// Orders texts as people do: runs of digits by their value ("_2" before "_10").
int NaturalCompare(const QString& a, const QString& b);
