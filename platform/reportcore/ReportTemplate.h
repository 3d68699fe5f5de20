// A report template in memory: paper, bands and the objects they print, read
// from and written to the template file's JSON text (docs/report-format.md).
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// Font of a text object; families are tried in order (the first one installed wins).
struct ReportFont {
  QStringList families;
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
};

// Frame sides of a text object.
enum ReportFrame {
  kFrameNone = 0,
  kFrameLeft = 1,
  kFrameTop = 2,
  kFrameRight = 4,
  kFrameBottom = 8,
  kFrameAll = 15
};

struct TemplateObject {
  enum class Kind { Text, Line, Rect, Image };
  Kind kind = Kind::Text;
  QString name;
  QRectF rect;     // mm; x from the left margin, y from the band's top
  QLineF line;     // mm, lines only
  QString text;    // literals, [field], [bridge.field], [#page], [#pages]
  QString format;  // "", "money", "number", "date"
  ReportFont font;
  int align = 0;  // Qt::Alignment
  bool wrap = false;
  int frame = kFrameNone;
  double frameWidth = 0.2;  // mm, also the width of lines and rectangles
  QString background;       // "#rrggbb" or empty
  QString file;             // images: the picture file, relative to the template's folder
};

enum class BandType { PageHeader, MasterHeader, Detail, MasterFooter, PageFooter };

struct TemplateBand {
  BandType type = BandType::Detail;
  double height = 0;            // mm
  QString dataset;              // detail band: the detail bridge
  bool repeatOnNewPage = true;  // master header: again on a continuation page
  std::vector<TemplateObject> objects;
};

struct ReportTemplate {
  QString title;
  QSizeF pageSize;    // mm
  QMarginsF margins;  // mm
  ReportFont font;
  QString master;  // the master bridge: one group per row
  bool newPagePerMaster = true;
  std::vector<TemplateBand> bands;

  const TemplateBand* Band(BandType type) const;
  double BandHeight(BandType type) const;
  QSizeF PrintableSize() const;

  // Reads a template's text; false with a message naming what is wrong.
  static bool Parse(const QByteArray& json, ReportTemplate* out, QString* error);
};

QString BandTypeName(BandType type);
// A template's JSON as its file holds it: keys in reading order, one object a line.
QString FormatTemplateJson(const QJsonObject& root);
// The font every template starts from: the CJK font installed with the program, then fallbacks.
QStringList DefaultFontFamilies();
