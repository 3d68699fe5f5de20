/*
 * Builds a report's pages from a template and its data sets. PrepareReport finds the bridges,
 * copies their rows with Load and lets Builder::Run walk the master rows, placing bands on a page
 * as long as they fit. Builder keeps the open page, the height used so far and the current master
 * and detail row; Place fills a band's texts for those rows through Expand, FieldValue and
 * FormatValue. Unknown bridges and fields are thrown as DbError, which PrepareReport turns into
 * its message. The total page count is filled in after the last page closes.
 */
#include "platform/reportcore/PreparedReport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "platform/db/Query.h"
#include "platform/text/NumberText.h"

namespace {

// Stands for the total page count until every page is placed.
const QChar kTotalPagesMark(0xE000);

// The rows of one bridge, copied out of its data set.
struct Rows {
  QString bridge;
  QStringList fields;
  std::vector<std::vector<QVariant>> rows;

  int Index(const QString& field) const {
    for (int i = 0; i < fields.size(); ++i)
      if (fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
};

bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}

// Two numbers meet as doubles, whatever their types. As soon as one side is not a number, both are
// compared as texts in natural order.
int CompareValues(const QVariant& a, const QVariant& b) {
  if (IsNumber(a) && IsNumber(b)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return NaturalCompare(a.toString(), b.toString());
}

// Columns the data set lacks are left out. The sort is stable, so rows equal in all these columns
// keep the order the query gave them.
void SortRows(Rows& r, const QStringList& orderBy) {
  std::vector<int> cols;
  for (const QString& f : orderBy)
    if (r.Index(f) >= 0) cols.push_back(r.Index(f));
  if (cols.empty()) return;
  std::stable_sort(r.rows.begin(), r.rows.end(), [&](const auto& x, const auto& y) {
    for (int c : cols) {
      const int cmp = CompareValues(x[c], y[c]);
      if (cmp != 0) return cmp < 0;
    }
    return false;
  });
}

Rows Load(const ReportBridge& bridge) {
  Query* q = bridge.dataset ? bridge.dataset() : nullptr;
  if (!q) throw DbError(QStringLiteral("数据集 %1 不可用").arg(bridge.name));
  q->Close();
  q->Open();
  Rows r;
  r.bridge = bridge.name;
  r.fields = q->FieldNames();
  r.rows.reserve(q->RecordCount());
  for (int i = 0; i < q->RecordCount(); ++i) {
    std::vector<QVariant> row;
    row.reserve(r.fields.size());
    for (int c = 0; c < r.fields.size(); ++c) row.push_back(q->ValueAt(i, c));
    r.rows.push_back(std::move(row));
  }
  SortRows(r, bridge.orderBy);
  return r;
}

QString FormatValue(const QVariant& v, const QString& format) {
  if (v.isNull()) return {};
  if (format == QLatin1String("money") || format == QLatin1String("number")) {
    const QString text = IsNumber(v) ? QString() : v.toString().trimmed();
    if (!IsNumber(v) && text.isEmpty()) return {};
    bool ok = true;
    // A text converts by the C locale: "12.5" is formatted, while "1,234" fails and is printed as
    // it stands.
    const double d = IsNumber(v) ? v.toDouble() : text.toDouble(&ok);
    if (!ok) return v.toString();
    return format == QLatin1String("money") ? FixedTwoText(d) : PlainNumberText(d);
  }
  if (format == QLatin1String("date")) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime)
      return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString text = v.toString();
    if (QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")).isValid())
      return text.left(10);
    return text;
  }
  if (v.typeId() == QMetaType::Double) return PlainNumberText(v.toDouble());
  return v.toString();
}

// Places bands on pages and fills their objects from the current rows.
class Builder {
 public:
  Builder(const ReportTemplate& t, PreparedReport& out) : t_(t), out_(out) {}

  void Run(const Rows& master, const Rows* detail, const ReportBridge* detailBridge) {
    master_ = &master;
    detail_ = detail;
    // Equal keys keep their insertion order, so a master's lines stay as Load sorted them. Keys
    // are folded texts: link values "a1" and "A1" match, and the number 5 matches the text "5".
    std::multimap<QString, int> linesOf;  // link value (folded) -> detail row, in order
    int link = -1, masterLink = -1;
    if (detail) {
      link = detail->Index(detailBridge->linkField);
      masterLink = master.Index(detailBridge->linkField);
      if (link < 0 || masterLink < 0)
        throw DbError(QStringLiteral("明细数据集 %1 与主数据集 %2 没有连接字段 %3")
                          .arg(detail->bridge, master.bridge, detailBridge->linkField));
      for (int i = 0; i < static_cast<int>(detail->rows.size()); ++i)
        linesOf.emplace(detail->rows[i][link].toString().toCaseFolded(), i);
    }
    const TemplateBand* mh = t_.Band(BandType::MasterHeader);
    const TemplateBand* dt = detail ? t_.Band(BandType::Detail) : nullptr;
    const TemplateBand* mf = t_.Band(BandType::MasterFooter);
    for (int m = 0; m < static_cast<int>(master.rows.size()); ++m) {
      masterRow_ = m;
      detailRow_ = -1;
      // Not continuing, because the master header is placed just below for the new row and would
      // otherwise appear twice.
      if (!page_ || t_.newPagePerMaster) NewPage(false);
      if (mh && !Fits(mh->height)) NewPage(false);
      if (mh) Place(*mh);
      if (dt) {
        const auto range =
            linesOf.equal_range(master.rows[m][masterLink].toString().toCaseFolded());
        for (auto it = range.first; it != range.second; ++it) {
          detailRow_ = it->second;
          // The last line goes with the totals, so no page carries totals alone.
          const bool last = std::next(it) == range.second;
          // With 190 mm usable, 180 used, a 5 mm line and 8 mm of totals, an inner line fits at
          // 185, but the last one needs 193 and moves to a new page with the totals.
          if (!Fits(dt->height + (last && mf ? mf->height : 0))) NewPage(true);
          Place(*dt);
          ++page_->detailRows;
        }
        detailRow_ = -1;
      }
      // After a last line there is room already; the test matters for a master row without lines.
      if (mf) {
        if (!Fits(mf->height)) NewPage(true);
        Place(*mf);
      }
    }
    if (page_) ClosePage();
    const QString total = QString::number(out_.pages.size());
    for (PreparedPage& p : out_.pages)
      for (PreparedItem& item : p.items) item.text.replace(kTotalPagesMark, total);
  }

 private:
  // Measured from the top margin, as y_ is: 297 mm of paper, margins of 10 above and below and a
  // 12 mm footer leave 265.
  double Bottom() const {
    return t_.PrintableSize().height() - t_.BandHeight(BandType::PageFooter);
  }
  // The allowance absorbs rounding in summed heights: 0.1 + 0.2 is slightly more than 0.3 in
  // doubles and still fits.
  bool Fits(double height) const { return y_ + height <= Bottom() + 1e-6; }

  // The page is added before its header is placed, since Expand takes the page number from the
  // count of pages. page_ points into that vector, whose growth may move the elements, so it is
  // set anew each time. A caller that moves a band here places it without measuring again, as
  // Parse refuses templates whose bands do not fit one page together.
  void NewPage(bool continuing) {
    if (page_) ClosePage();
    out_.pages.emplace_back();
    page_ = &out_.pages.back();
    page_->size = t_.pageSize;
    y_ = 0;
    if (const TemplateBand* ph = t_.Band(BandType::PageHeader)) Place(*ph);
    const TemplateBand* mh = t_.Band(BandType::MasterHeader);
    if (continuing && mh && mh->repeatOnNewPage) Place(*mh);
  }

  void ClosePage() {
    if (const TemplateBand* pf = t_.Band(BandType::PageFooter)) {
      y_ = Bottom();
      Place(*pf);
    }
    page_ = nullptr;
  }

  void Place(const TemplateBand& band) {
    const QPointF origin(t_.margins.left(), t_.margins.top() + y_);
    for (const TemplateObject& o : band.objects) {
      PreparedItem item = PlacedItem(o, band.type, origin, out_.source);
      if (o.kind == TemplateObject::Kind::Text)
        item.text = Expand(o.text, o.format, band.type == BandType::Detail);
      page_->items.push_back(std::move(item));
    }
    // The position moves by the band's height, not by what its objects cover, so an object may
    // reach past its band without pushing the next one down.
    y_ += band.height;
  }

  // A line's own fields come first in the detail band; elsewhere (a master
  // header repeated on a continuation page) the master row's.
  QVariant FieldValue(const QString& ref, bool inDetail) const {
    QString bridge, field = ref;
    const int dot = ref.indexOf(QLatin1Char('.'));
    if (dot > 0) {
      bridge = ref.left(dot);
      field = ref.mid(dot + 1);
    }
    // Returns false instead of throwing, so the next source can be tried: there is no current row,
    // another bridge is named, or the field is not there.
    auto lookup = [&](const Rows* rows, int row, QVariant* value) {
      if (!rows || row < 0) return false;
      if (!bridge.isEmpty() && rows->bridge.compare(bridge, Qt::CaseInsensitive) != 0) return false;
      const int c = rows->Index(field);
      if (c < 0) return false;
      *value = rows->rows[row][c];
      return true;
    };
    QVariant v;
    // Outside the detail band the line is ignored even while one is current, so a header repeated
    // in the middle of the lines shows master values.
    const int line = inDetail ? detailRow_ : -1;
    if (lookup(detail_, line, &v) || lookup(master_, masterRow_, &v)) return v;
    // A field of the detail data set printed outside a line is empty, not an error.
    if (detail_ &&
        (bridge.isEmpty() || detail_->bridge.compare(bridge, Qt::CaseInsensitive) == 0) &&
        detail_->Index(field) >= 0)
      return {};
    throw DbError(QStringLiteral("未知字段 [%1]").arg(ref));
  }

  // Replaces field references by values: where the field no holds 7, "[[a] [no]" gives "[a] 7". A
  // single "[" needs its "]", which Reader::CheckBrackets ensures for parsed templates, because
  // the scan goes on from the position found for it.
  QString Expand(const QString& text, const QString& format, bool inDetail) const {
    QString result;
    for (int i = 0; i < text.size(); ++i) {
      if (text[i] != QLatin1Char('[')) {
        result += text[i];
        continue;
      }
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {
        result += QLatin1Char('[');
        ++i;
        continue;
      }
      const int close = text.indexOf(QLatin1Char(']'), i + 1);
      const QString ref = text.mid(i + 1, close - i - 1).trimmed();
      if (ref == QLatin1String("#page"))
        result += QString::number(out_.pages.size());
      else if (ref == QLatin1String("#pages"))
        result += kTotalPagesMark;
      else
        result += FormatValue(FieldValue(ref, inDetail), format);
      i = close;
    }
    return result;
  }

  const ReportTemplate& t_;
  PreparedReport& out_;
  const Rows* master_ = nullptr;
  const Rows* detail_ = nullptr;
  int masterRow_ = -1;
  int detailRow_ = -1;
  PreparedPage* page_ = nullptr;
  double y_ = 0;
};

// Splits a text into runs of digits and of everything else.
QStringList Runs(const QString& s) {
  // "_12a" gives "_", "12" and "a". A run is never empty, which lets NaturalCompare read its first
  // character; an empty text gives no runs.
  QStringList runs;
  for (int i = 0; i < s.size();) {
    const bool digit = s[i].isDigit();
    int j = i;
    while (j < s.size() && s[j].isDigit() == digit) ++j;
    runs << s.mid(i, j - i);
    i = j;
  }
  return runs;
}

}  // namespace

int NaturalCompare(const QString& a, const QString& b) {
  const QStringList x = Runs(a), y = Runs(b);
  for (int i = 0; i < x.size() && i < y.size(); ++i) {
    if (x[i].at(0).isDigit() && y[i].at(0).isDigit()) {
      // The digits are not converted, so long numbers cannot overflow. Leading zeros go but one
      // digit stays; then the longer run is the larger, and runs of equal length compare digit by
      // digit. 2 comes before 10 because it has one digit against two, and "007" counts as equal
      // to "7".
      QString p = x[i], q = y[i];
      while (p.size() > 1 && p.startsWith(QLatin1Char('0'))) p.remove(0, 1);
      while (q.size() > 1 && q.startsWith(QLatin1Char('0'))) q.remove(0, 1);
      if (p.size() != q.size()) return p.size() < q.size() ? -1 : 1;
      if (const int c = p.compare(q)) return c < 0 ? -1 : 1;
    } else if (const int c = CollateText(x[i], y[i])) {
      return c < 0 ? -1 : 1;
    }
  }
  // All shared runs are equal here, so the text with fewer runs comes first: "A" before "A1".
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return 0;
}

QString ReportImagePath(const QString& templatePath, const QString& file) {
  // An empty name stays empty, since filePath would turn it into the folder itself.
  if (file.isEmpty() || QFileInfo(file).isAbsolute() || templatePath.isEmpty()) return file;
  return QFileInfo(templatePath).absoluteDir().filePath(file);
}

PreparedItem PlacedItem(const TemplateObject& o, BandType band, QPointF origin,
                        const QString& templatePath) {
  PreparedItem item;
  item.kind = o.kind;
  item.band = BandTypeName(band);
  item.name = o.name;
  // Template positions count from the band's corner: (5, 2) at origin (10, 25) lands on (15, 27).
  item.rect = o.rect.translated(origin);
  item.line = o.line.translated(origin);
  item.font = o.font;
  item.align = o.align;
  item.wrap = o.wrap;
  item.frame = o.frame;
  item.frameWidth = o.frameWidth;
  item.background = o.background;
  if (o.kind == TemplateObject::Kind::Image) item.file = ReportImagePath(templatePath, o.file);
  return item;
}

QStringList PreparedPage::Texts() const {
  QStringList texts;
  for (const PreparedItem& item : items)
    if (item.kind == TemplateObject::Kind::Text) texts << item.text;
  return texts;
}

// An object of the detail band gives one text for each line on the page.
QStringList PreparedPage::TextsOf(const QString& name) const {
  QStringList texts;
  for (const PreparedItem& item : items)
    if (item.kind == TemplateObject::Kind::Text && item.name == name) texts << item.text;
  return texts;
}

QStringList PreparedReport::AllTexts() const {
  QStringList texts;
  for (const PreparedPage& p : pages) texts << p.Texts();
  return texts;
}

QString PrintLimitError(qint64 lines) {
  if (lines <= kMostPrintedLines) return {};
  return QStringLiteral("数据超过打印最多 %1 行的限制，未打印。").arg(kMostPrintedLines);
}

bool PrepareReport(const ReportTemplate& tpl, PreparedReport* out, QString* error) {
  // Built apart from *out, which is replaced only on success. The caller sets source and context
  // in it beforehand, and both are carried over into the result.
  PreparedReport result;
  result.title = tpl.title;
  result.source = out->source;  // images are found beside it
  try {
    const ReportBridge* master = FindReportBridge(tpl.master);
    if (!master) throw DbError(QStringLiteral("未知的数据集 %1").arg(tpl.master));
    const ReportBridge* detailBridge = nullptr;
    if (const TemplateBand* d = tpl.Band(BandType::Detail)) {
      detailBridge = FindReportBridge(d->dataset);
      if (!detailBridge) throw DbError(QStringLiteral("未知的数据集 %1").arg(d->dataset));
      if (detailBridge->master.compare(master->name, Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("数据集 %1 不是 %2 的明细").arg(d->dataset, tpl.master));
    }
    const Rows masterRows = Load(*master);
    // Builder keeps pointers to the rows, so both sets have to live until Run returns.
    Rows detailRows;
    if (detailBridge) detailRows = Load(*detailBridge);
    Builder(tpl, result).Run(masterRows, detailBridge ? &detailRows : nullptr, detailBridge);
  } catch (const DbError& e) {
    // Another program's lock is no fault of the template: the caller's action says it.
    if (e.Locked()) throw;
    *error = e.Shown();
    return false;
  }
  result.context = out->context;
  *out = std::move(result);
  return true;
}
