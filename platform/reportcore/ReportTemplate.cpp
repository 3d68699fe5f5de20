/*
 * Reads report templates from JSON and lays template JSON out as text. ReportTemplate::Parse walks
 * the document from page and font to bands and objects, with Reader checking values against their
 * type, range and allowed keys. Reader keeps the first error and goes on with fallback values, so
 * Parse decides at the end and sets its result only when nothing failed. The template's font has
 * to be read before the bands, because objects inherit from it. FormatTemplateJson works on plain
 * JSON, not on a parsed template, and checks nothing.
 */
#include "platform/reportcore/ReportTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What a printer can take: the largest sheet (A0 is 841 x 1189 mm), objects
// placed on it, fonts and lines that fit it. A template beyond these is refused.
constexpr double kMaxPageMm = 1200;
constexpr double kMaxCoordinateMm = 2 * kMaxPageMm;
constexpr double kMaxFontPoints = 400;
constexpr double kMaxFrameMm = 20;
// Counted over all bands of a template together, not for each band.
constexpr int kMaxObjects = 2000;
constexpr qsizetype kMaxFileBytes = 4 << 20;

struct BandName {
  BandType type;
  const char* name;
};
// Read both ways, name to type in Parse and type to name in BandTypeName, so a new band type needs
// its entry here or no template can use it.
const BandName kBandNames[] = {
    {BandType::PageHeader, "pageHeader"}, {BandType::MasterHeader, "masterHeader"},
    {BandType::Detail, "detail"},         {BandType::MasterFooter, "masterFooter"},
    {BandType::PageFooter, "pageFooter"},
};

// Collects the first error with where it was found.
class Reader {
 public:
  bool Failed() const { return !error_.isEmpty(); }
  QString Error() const { return error_; }
  // An empty error_ means success, so the message must not be empty. Later errors are dropped, as
  // they may only follow from the first one's fallback value.
  void Fail(const QString& where, const QString& what) {
    if (error_.isEmpty()) error_ = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
  }

  // A misspelt key would silently do nothing; name it instead.
  void CheckKeys(const QJsonObject& o, std::initializer_list<const char*> allowed,
                 const QString& where) {
    for (const QString& key : o.keys()) {
      bool known = false;
      for (const char* a : allowed) known = known || key == QLatin1String(a);
      if (!known) Fail(where, QStringLiteral("未知的键 \"%1\"").arg(key));
    }
  }

  // Returns fallback whenever it reports an error, so callers can go on with the result. Only an
  // absent key counts as missing: a JSON null is present and fails as not a number. Both bounds
  // are allowed values, so a page width of exactly 1200 passes.
  double Number(const QJsonObject& o, const char* key, const QString& where, double fallback,
                bool required, double min = 0, double max = kMaxCoordinateMm) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) {
      if (required) Fail(where, QStringLiteral("缺少 \"%1\"").arg(QLatin1String(key)));
      return fallback;
    }
    if (!v.isDouble()) {
      Fail(where, QStringLiteral("\"%1\" 应为数字").arg(QLatin1String(key)));
      return fallback;
    }
    if (v.toDouble() < min) {
      Fail(where, QStringLiteral("\"%1\" 不能小于 %2").arg(QLatin1String(key)).arg(min));
      return fallback;
    }
    if (v.toDouble() > max) {
      Fail(where, QStringLiteral("\"%1\" 不能大于 %2").arg(QLatin1String(key)).arg(max));
      return fallback;
    }
    return v.toDouble();
  }

  // An absent key and an empty text look the same to the caller, and a value of another type gives
  // an empty text besides the error.
  QString Text(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return {};
    if (!v.isString()) Fail(where, QStringLiteral("\"%1\" 应为文字").arg(QLatin1String(key)));
    return v.toString();
  }

  bool Flag(const QJsonObject& o, const char* key, const QString& where, bool fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    if (!v.isBool())
      Fail(where, QStringLiteral("\"%1\" 应为 true 或 false").arg(QLatin1String(key)));
    return v.toBool(fallback);
  }

  // What v leaves out comes from base: Parse puts the template's font over the built-in one, and
  // Object puts an object's own font over the template's. With a base of 10 points, {"bold": true}
  // gives the same families at 10 points in bold.
  ReportFont Font(const QJsonValue& v, const ReportFont& base, const QString& where) {
    ReportFont f = base;
    if (v.isUndefined()) return f;
    if (!v.isObject()) {
      Fail(where, QStringLiteral("\"font\" 应为对象"));
      return f;
    }
    const QJsonObject o = v.toObject();
    CheckKeys(o, {"families", "size", "bold", "italic"}, where);
    const QJsonValue families = o.value(QLatin1String("families"));
    if (!families.isUndefined()) {
      if (!families.isArray() || families.toArray().isEmpty()) {
        Fail(where, QStringLiteral("\"families\" 应为非空的字体名列表"));
      } else {
        f.families.clear();
        for (const QJsonValue& name : families.toArray()) f.families << name.toString();
      }
    }
    f.size = Number(o, "size", where, base.size, false, 1, kMaxFontPoints);
    f.bold = Flag(o, "bold", where, base.bold);
    f.italic = Flag(o, "italic", where, base.italic);
    return f;
  }

  // Gives Qt alignment flags, which DrawText later hands to the painter together with its wrap
  // flag. Without the two keys a text sits at the left and in the middle of its height.
  int Align(const QJsonObject& o, const QString& where) {
    int align = 0;
    const QString h = Text(o, "align", where);
    if (h.isEmpty() || h == QLatin1String("left"))
      align |= Qt::AlignLeft;
    else if (h == QLatin1String("center"))
      align |= Qt::AlignHCenter;
    else if (h == QLatin1String("right"))
      align |= Qt::AlignRight;
    else
      Fail(where, QStringLiteral("\"align\" 应为 left、center 或 right"));
    const QString v = Text(o, "valign", where);
    if (v.isEmpty() || v == QLatin1String("middle"))
      align |= Qt::AlignVCenter;
    else if (v == QLatin1String("top"))
      align |= Qt::AlignTop;
    else if (v == QLatin1String("bottom"))
      align |= Qt::AlignBottom;
    else
      Fail(where, QStringLiteral("\"valign\" 应为 top、middle 或 bottom"));
    return align;
  }

  int Frame(const QJsonObject& o, const QString& where) {
    const QJsonValue v = o.value(QLatin1String("frame"));
    if (v.isUndefined()) return kFrameNone;
    QStringList sides;
    // A single text may name one side as well as "all", and a list combines sides: ["left", "top"]
    // sets those two bits. A repeated side changes nothing.
    if (v.isString()) {
      sides << v.toString();
    } else if (v.isArray()) {
      for (const QJsonValue& s : v.toArray()) sides << s.toString();
    } else {
      Fail(where, QStringLiteral("\"frame\" 应为 \"all\" 或边的列表"));
      return kFrameNone;
    }
    int frame = kFrameNone;
    for (const QString& s : sides) {
      if (s == QLatin1String("all"))
        frame |= kFrameAll;
      else if (s == QLatin1String("left"))
        frame |= kFrameLeft;
      else if (s == QLatin1String("top"))
        frame |= kFrameTop;
      else if (s == QLatin1String("right"))
        frame |= kFrameRight;
      else if (s == QLatin1String("bottom"))
        frame |= kFrameBottom;
      else
        Fail(where, QStringLiteral("未知的边框 \"%1\"").arg(s));
    }
    return frame;
  }

  // Brackets of field references must pair up; "[[" is a literal "[".
  void CheckBrackets(const QString& text, const QString& where) {
    // Steps through the text as Builder::Expand does, and the two have to agree: Expand looks for
    // the closing bracket without testing that there is one. "[[x" passes as a literal, while "[x"
    // and "[ ]" fail.
    for (int i = 0; i < text.size(); ++i) {
      if (text[i] != QLatin1Char('[')) continue;
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {
        ++i;
        continue;
      }
      const int close = text.indexOf(QLatin1Char(']'), i + 1);
      if (close < 0) {
        Fail(where, QStringLiteral("\"[\" 没有对应的 \"]\""));
        return;
      }
      if (text.mid(i + 1, close - i - 1).trimmed().isEmpty())
        Fail(where, QStringLiteral("空的字段引用 \"[]\""));
      i = close;
    }
  }

  TemplateObject Object(const QJsonValue& v, const ReportFont& font, const QString& where) {
    TemplateObject obj;
    if (!v.isObject()) {
      Fail(where, QStringLiteral("对象应为 JSON 对象"));
      return obj;
    }
    const QJsonObject o = v.toObject();
    obj.name = Text(o, "name", where);
    // The name is read first so that later errors can point to the object by it.
    const QString at = obj.name.isEmpty() ? where : where + QStringLiteral(" \"%1\"").arg(obj.name);
    const QString type = Text(o, "type", at);
    obj.frameWidth = Number(o, "frameWidth", at, 0.2, false, 0, kMaxFrameMm);
    obj.background = Text(o, "background", at);
    if (type == QLatin1String("line")) {
      // Each kind has its own list of keys, so a key that another kind takes, such as background
      // on a line, is an error and not ignored.
      CheckKeys(o, {"type", "name", "x1", "y1", "x2", "y2", "frameWidth"}, at);
      obj.kind = TemplateObject::Kind::Line;
      // The ends of a line may lie up to 1000 mm left of or above the band's corner; x, y, w and h
      // of the other kinds start at 0.
      obj.line = QLineF(Number(o, "x1", at, 0, true, -1000), Number(o, "y1", at, 0, true, -1000),
                        Number(o, "x2", at, 0, true, -1000), Number(o, "y2", at, 0, true, -1000));
      return obj;
    }
    if (type == QLatin1String("rect"))
      obj.kind = TemplateObject::Kind::Rect;
    else if (type == QLatin1String("image"))
      obj.kind = TemplateObject::Kind::Image;
    else if (type.isEmpty() || type == QLatin1String("text"))
      obj.kind = TemplateObject::Kind::Text;
    else
      Fail(at, QStringLiteral("未知的对象类型 \"%1\"").arg(type));
    obj.rect = QRectF(Number(o, "x", at, 0, true), Number(o, "y", at, 0, true),
                      Number(o, "w", at, 0, true), Number(o, "h", at, 0, true));
    if (obj.kind == TemplateObject::Kind::Rect) {
      CheckKeys(o, {"type", "name", "x", "y", "w", "h", "frameWidth", "background"}, at);
      return obj;
    }
    if (obj.kind == TemplateObject::Kind::Image) {
      CheckKeys(o, {"type", "name", "x", "y", "w", "h", "file", "frame", "frameWidth"}, at);
      obj.file = Text(o, "file", at);
      if (obj.file.trimmed().isEmpty()) Fail(at, QStringLiteral("图片缺少 \"file\""));
      obj.frame = Frame(o, at);
      return obj;
    }
    CheckKeys(o,
              {"type", "name", "x", "y", "w", "h", "text", "format", "align", "valign", "wrap",
               "font", "frame", "frameWidth", "background"},
              at);
    obj.text = Text(o, "text", at);
    CheckBrackets(obj.text, at);
    obj.format = Text(o, "format", at);
    // These are the formats FormatValue knows. A new one has to be added in both places, as
    // FormatValue prints a format it does not know like none.
    if (!obj.format.isEmpty() && obj.format != QLatin1String("money") &&
        obj.format != QLatin1String("number") && obj.format != QLatin1String("date"))
      Fail(at, QStringLiteral("\"format\" 应为 money、number 或 date"));
    obj.font = Font(o.value(QLatin1String("font")), font, at);
    obj.align = Align(o, at);
    obj.wrap = Flag(o, "wrap", at, false);
    obj.frame = Frame(o, at);
    return obj;
  }

 private:
  QString error_;
};

int LineOfOffset(const QByteArray& text, int offset) {
  return static_cast<int>(text.left(offset).count('\n')) + 1;
}

}  // namespace

QString BandTypeName(BandType type) {
  for (const BandName& b : kBandNames)
    if (b.type == type) return QLatin1String(b.name);
  return {};
}

QStringList DefaultFontFamilies() {
  // In order of preference; the last is a generic name for systems without the others.
  return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("SimSun"), QStringLiteral("sans-serif")};
}

// The pointer goes into bands and is good only until that vector changes; null when the template
// has no such band.
const TemplateBand* ReportTemplate::Band(BandType type) const {
  for (const TemplateBand& b : bands)
    if (b.type == type) return &b;
  return nullptr;
}

double ReportTemplate::BandHeight(BandType type) const {
  // A missing band takes no height, so sums over bands need no test for it.
  const TemplateBand* b = Band(type);
  return b ? b->height : 0;
}

QSizeF ReportTemplate::PrintableSize() const {
  return QSizeF(pageSize.width() - margins.left() - margins.right(),
                pageSize.height() - margins.top() - margins.bottom());
}

bool ReportTemplate::Parse(const QByteArray& json, ReportTemplate* out, QString* error) {
  // Tested before parsing, so an oversized text is refused without the cost of reading it.
  if (json.size() > kMaxFileBytes) {
    *error = QStringLiteral("模板文件超过 %1 KB").arg(kMaxFileBytes / 1024);
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    *error = QStringLiteral("第 %1 行: %2")
                 .arg(LineOfOffset(json, parseError.offset))
                 .arg(parseError.errorString());
    return false;
  }
  if (!doc.isObject()) {
    *error = QStringLiteral("模板应为一个 JSON 对象");
    return false;
  }
  const QJsonObject root = doc.object();
  Reader r;
  r.CheckKeys(root, {"title", "page", "font", "master", "newPagePerMaster", "bands"}, QString());
  ReportTemplate t;
  t.title = r.Text(root, "title", QString());
  t.master = r.Text(root, "master", QString());
  if (t.master.isEmpty()) r.Fail(QString(), QStringLiteral("缺少 \"master\"(主数据集)"));
  t.newPagePerMaster = r.Flag(root, "newPagePerMaster", QString(), true);

  const QString pageAt = QStringLiteral("page");
  const QJsonValue page = root.value(QLatin1String("page"));
  if (!page.isObject()) {
    r.Fail(QString(), QStringLiteral("缺少 \"page\"(纸张)"));
  } else {
    const QJsonObject p = page.toObject();
    r.CheckKeys(p, {"width", "height", "margins"}, pageAt);
    t.pageSize = QSizeF(r.Number(p, "width", pageAt, 0, true, 10, kMaxPageMm),
                        r.Number(p, "height", pageAt, 0, true, 10, kMaxPageMm));
    const QJsonValue m = p.value(QLatin1String("margins"));
    if (!m.isUndefined()) {
      const QJsonArray a = m.toArray();
      if (!m.isArray() || a.size() != 4) {
        r.Fail(pageAt, QStringLiteral("\"margins\" 应为 [左, 上, 右, 下]"));
      } else {
        t.margins = QMarginsF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
        if (t.margins.left() < 0 || t.margins.top() < 0 || t.margins.right() < 0 ||
            t.margins.bottom() < 0)
          r.Fail(pageAt, QStringLiteral("页边距不能为负"));
      }
    }
    // After an earlier failure the sizes may be fallbacks and would say nothing. Margins that use
    // up the sheet exactly are refused too: 210 mm with 105 on both sides leaves 0.
    if (!r.Failed() && (t.PrintableSize().width() <= 0 || t.PrintableSize().height() <= 0))
      r.Fail(pageAt, QStringLiteral("页边距超出了纸张"));
  }

  ReportFont base;
  base.families = DefaultFontFamilies();
  t.font = r.Font(root.value(QLatin1String("font")), base, QStringLiteral("font"));

  int objects = 0;
  const QJsonValue bands = root.value(QLatin1String("bands"));
  if (!bands.isArray()) r.Fail(QString(), QStringLiteral("缺少 \"bands\"(栏目列表)"));
  for (const QJsonValue& bv : bands.toArray()) {
    // An entry that is not an object becomes an empty one here and fails below as an unknown type.
    const QJsonObject bo = bv.toObject();
    const QString typeName = bo.value(QLatin1String("type")).toString();
    const QString at = QStringLiteral("band \"%1\"").arg(typeName);
    r.CheckKeys(bo, {"type", "height", "dataset", "repeatOnNewPage", "objects"}, at);
    TemplateBand band;
    bool known = false;
    for (const BandName& b : kBandNames) {
      if (typeName == QLatin1String(b.name)) {
        band.type = b.type;
        known = true;
      }
    }
    if (!known) {
      r.Fail(at, QStringLiteral("未知的栏目类型"));
      continue;
    }
    // Band returns the first match, so a second band of the same type would never print.
    if (t.Band(band.type)) r.Fail(at, QStringLiteral("栏目重复"));
    // At least 0.5 mm, so each placed band moves the position on the page forward.
    band.height = r.Number(bo, "height", at, 0, true, 0.5);
    band.dataset = r.Text(bo, "dataset", at);
    if (band.type == BandType::Detail && band.dataset.isEmpty())
      r.Fail(at, QStringLiteral("明细栏缺少 \"dataset\""));
    // Builder reads this for the master header alone; the page header is placed on each page in
    // any case.
    band.repeatOnNewPage = r.Flag(bo, "repeatOnNewPage", at, true);
    for (const QJsonValue& ov : bo.value(QLatin1String("objects")).toArray()) {
      if (++objects > kMaxObjects) {
        r.Fail(at, QStringLiteral("对象超过 %1 个").arg(kMaxObjects));
        break;
      }
      band.objects.push_back(r.Object(ov, t.font, at));
    }
    t.bands.push_back(std::move(band));
  }

  // A page must hold its header, the repeated master header, a last line with the
  // totals and its footer, or a long group could never be placed.
  if (!r.Failed()) {
    // With 20 for the page header, 10 for its footer, 6 for a line, 15 for totals and 30 for the
    // master header, 81 mm are needed. Builder counts on this sum, since it moves a band to a new
    // page and places it there without measuring again. The allowance is the one of Builder::Fits,
    // so rounding is judged alike.
    double needed = t.BandHeight(BandType::PageHeader) + t.BandHeight(BandType::PageFooter) +
                    t.BandHeight(BandType::Detail) + t.BandHeight(BandType::MasterFooter);
    const TemplateBand* mh = t.Band(BandType::MasterHeader);
    if (mh) needed += mh->height;
    if (needed > t.PrintableSize().height() + 1e-6)
      r.Fail(QString(), QStringLiteral("栏目总高 %1 毫米超出了纸张可打印高度 %2 毫米")
                            .arg(needed)
                            .arg(t.PrintableSize().height()));
  }
  if (r.Failed()) {
    *error = r.Error();
    return false;
  }
  *out = std::move(t);
  return true;
}

namespace {

// Keys in the order a reader looks for them; others follow alphabetically.
const char* const kRootKeys[] = {"title", "page", "font", "master", "newPagePerMaster", "bands"};
// One list serves page, font, band and object keys alike. A key missing here is still written,
// only after the listed ones.
const char* const kKeyOrder[] = {
    "type",       "name",     "width", "height", "margins", "dataset", "repeatOnNewPage",
    "x",          "y",        "w",     "h",      "x1",      "y1",      "x2",
    "y2",         "text",     "file",  "format", "align",   "valign",  "wrap",
    "font",       "families", "size",  "bold",   "italic",  "frame",   "frameWidth",
    "background", "objects"};

// N is taken from the array, so lists of different length need no count. The second loop adds the
// keys outside the list, so formatting drops none: h, note and x come out by kKeyOrder as x, h,
// note.
template <size_t N>
QStringList OrderedKeys(const QJsonObject& o, const char* const (&order)[N]) {
  QStringList keys;
  for (const char* k : order)
    if (o.contains(QLatin1String(k))) keys << QLatin1String(k);
  for (const QString& k : o.keys())
    if (!keys.contains(k)) keys << k;
  return keys;
}

QStringList OrderedKeys(const QJsonObject& o) { return OrderedKeys(o, kKeyOrder); }

// Declared ahead because CompactObject and Compact call each other.
QString Compact(const QJsonValue& v);

QString CompactObject(const QJsonObject& o) {
  QStringList parts;
  // Key and value go in through a single arg call, so a "%1" inside a text is not taken for a
  // place to fill.
  for (const QString& k : OrderedKeys(o))
    parts << QStringLiteral("\"%1\": %2").arg(k, Compact(o.value(k)));
  return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

QString Compact(const QJsonValue& v) {
  if (v.isObject()) return CompactObject(v.toObject());
  if (v.isArray()) {
    QStringList parts;
    for (const QJsonValue& e : v.toArray()) parts << Compact(e);
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
  }
  // A single value is written inside an array, because QJsonDocument takes an array or an object
  // at its top, and the brackets are then cut off: "[12.5]" has 6 bytes, of which the 4 after the
  // first remain.
  QJsonArray wrap{v};
  const QByteArray json = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

// Starts a line for each top-level key and gives each object of a band one line, whatever its
// length. Only keys that are present are listed, so a missing "bands" is not added, though a band
// without objects gets an empty list.
QString FormatTemplateJson(const QJsonObject& root) {
  QStringList top;
  for (const QString& k : OrderedKeys(root, kRootKeys)) {
    if (k != QLatin1String("bands")) {
      top << QStringLiteral("  \"%1\": %2").arg(k, Compact(root.value(k)));
      continue;
    }
    QStringList bands;
    for (const QJsonValue& bv : root.value(k).toArray()) {
      QJsonObject band = bv.toObject();
      // Taking the objects out of this copy leaves head with the band's other keys, and root stays
      // unchanged.
      const QJsonArray objects = band.take(QLatin1String("objects")).toArray();
      QString head = CompactObject(band);
      head.chop(1);  // the closing brace; the objects follow
      QStringList lines;
      for (const QJsonValue& o : objects) lines << QStringLiteral("      ") + Compact(o);
      bands << QStringLiteral("    ") + head + QStringLiteral(", \"objects\": [\n") +
                   lines.join(QStringLiteral(",\n")) + QStringLiteral("\n    ]}");
    }
    top << QStringLiteral("  \"bands\": [\n") + bands.join(QStringLiteral(",\n")) +
               QStringLiteral("\n  ]");
  }
  return QStringLiteral("{\n") + top.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n");
}
