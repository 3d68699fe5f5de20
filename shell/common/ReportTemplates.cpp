/*
 * Builds print templates as JSON and keeps a registry of the shipped ones by file name. A layout
 * function keeps a running y in millimetres, places text and lines in bands, and uses the y it
 * ends with as the band's height. Registration stores a builder function rather than a finished
 * template. The builder runs when a template's text is asked for or when its file is missing from
 * a folder, so families must be registered before either call can find them.
 */
#include "shell/common/ReportTemplates.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/reportcore/ReportTemplate.h"

namespace {

// Sizes of one sheet, mm and points.
struct Sheet {
  // SheetOf fills these by position and they are all doubles, so a field added or moved here needs
  // the same change in all three initialisers; the compiler would not notice two swapped values.
  double width, height;
  double left, top, right, bottom;
  double font;
  double companyRow, companyFont;
  double titleRow, titleFont;
  double infoRow;
  double headRow;
  double lineRow;
  double footRow;
  double pageFootRow;
};

// The margins come off the width before any column is placed: Third leaves 241 - 8 - 8 = 225 mm
// and Whole leaves 210 - 10 - 10 = 190 mm. Whole is also what a value outside the enum falls
// through to.
const Sheet& SheetOf(SheetSize size) {
  static const Sheet third{241, 93, 8, 5, 8, 4, 9, 7, 14, 6, 12, 5, 5.5, 5.5, 5.5, 3.5};
  static const Sheet half{241, 140, 8, 6, 8, 5, 9.5, 8, 15, 7, 13, 6, 6.5, 6, 6, 4};
  static const Sheet whole{210, 297, 10, 10, 10, 10, 10, 9, 16, 8, 14, 6.5, 7, 6.5, 6.5, 5};
  switch (size) {
    case SheetSize::Third:
      return third;
    case SheetSize::Half:
      return half;
    case SheetSize::Whole:
      break;
  }
  return whole;
}

// Rounds to a tenth of a millimetre. Callers add up unrounded positions and round only on output,
// so errors do not pile up across a row: a column starting at 9.975 is written as 10, while the
// next one is still computed from 9.975.
double Mm(double v) { return std::round(v * 10) / 10; }

QJsonObject Text(double x, double y, double w, double h, const QString& text,
                 const QString& align = QStringLiteral("left")) {
  return QJsonObject{{"type", "text"}, {"x", Mm(x)},   {"y", Mm(y)},    {"w", Mm(w)},
                     {"h", Mm(h)},     {"text", text}, {"align", align}};
}

// The bold key is written only when set, so a plain font carries its size alone.
QJsonObject Font(double size, bool bold = false) {
  QJsonObject f{{"size", size}};
  if (bold) f.insert("bold", true);
  return f;
}

// The objects' y values count from the top of this band, not of the page, which is why each band's
// layout starts again near 0.
QJsonObject Band(const char* type, double height, const QJsonArray& objects) {
  return QJsonObject{{"type", type}, {"height", Mm(height)}, {"objects", objects}};
}

// Makes a placeholder in square brackets: field je gives [je], and with bridge m it gives [m.je].
// Footer cells use the second form to name the master data set's field.
QString Field(const QString& field, const QString& bridge = QString()) {
  return bridge.isEmpty() ? QStringLiteral("[%1]").arg(field)
                          : QStringLiteral("[%1.%2]").arg(bridge, field);
}

// Unit price and amount hang on the one priceAmount flag, so a variant shows both or neither.
bool Shows(const FormColumn& c, const FormVariant& v) {
  switch (c.need) {
    case FormColumn::Need::GoodsCode:
      return v.goodsCode;
    case FormColumn::Need::PriceAmount:
      return v.priceAmount;
    case FormColumn::Need::Always:
      break;
  }
  return true;
}

// A column of the table with its position.
struct PlacedColumn {
  // Points into the family's own column list, so the family must outlive the placed columns and
  // its list must not change meanwhile.
  const FormColumn* column;
  double x, w;
};

std::vector<PlacedColumn> PlaceColumns(const DocumentFamily& family, const FormVariant& variant,
                                       double width) {
  std::vector<PlacedColumn> placed;
  double weights = 0;
  for (const FormColumn& c : family.columns)
    if (Shows(c, variant)) weights += c.weight;
  double x = 0;
  for (const FormColumn& c : family.columns) {
    if (!Shows(c, variant)) continue;
    const double w = width * c.weight / weights;
    placed.push_back({&c, x, w});
    x += w;
  }
  return placed;
}

// Every shipped template by file name, in the order they were registered.
struct ShippedTemplate {
  QString file;
  std::function<QJsonObject()> build;
};
// The list is a local static, created on first use, so a registration made during another file's
// static initialisation still finds it constructed.
std::vector<ShippedTemplate>& ShippedTemplates() {
  static std::vector<ShippedTemplate> all;
  return all;
}

}  // namespace

// The lines table of the goods documents: number, goods, quantity, price,
// amount and remark (the remark last).
std::vector<FormColumn> GoodsLineColumns() {
  using Need = FormColumn::Need;
  // Each entry gives caption, field, weight, alignment, format, condition and total field. Weights
  // are relative, not millimetres. A non-empty total field gives the column its own cell in the
  // totals row; here only quantity and amount have one.
  return {
      {QStringLiteral("序号"),
       QStringLiteral("ixh"),
       9,
       QStringLiteral("center"),
       {},
       Need::Always,
       {}},
      {QStringLiteral("商品编号"),
       QStringLiteral("spbh"),
       26,
       QStringLiteral("left"),
       {},
       Need::GoodsCode,
       {}},
      {QStringLiteral("商品名称"),
       QStringLiteral("spmc"),
       48,
       QStringLiteral("left"),
       {},
       Need::Always,
       {}},
      {QStringLiteral("规格型号"),
       QStringLiteral("xhgg"),
       36,
       QStringLiteral("left"),
       {},
       Need::Always,
       {}},
      {QStringLiteral("单位"),
       QStringLiteral("dw"),
       11,
       QStringLiteral("center"),
       {},
       Need::Always,
       {}},
      {QStringLiteral("数量"),
       QStringLiteral("ddsl"),
       17,
       QStringLiteral("right"),
       {},
       Need::Always,
       QStringLiteral("ddsl")},
      {QStringLiteral("单价"),
       QStringLiteral("dj"),
       18,
       QStringLiteral("right"),
       QStringLiteral("money"),
       Need::PriceAmount,
       {}},
      {QStringLiteral("金额"), QStringLiteral("ddje"), 22, QStringLiteral("right"),
       QStringLiteral("money"), Need::PriceAmount, QStringLiteral("ddje")},
      {QStringLiteral("备注"),
       QStringLiteral("bzsm"),
       16,
       QStringLiteral("left"),
       {},
       Need::Always,
       {}},
  };
}

// A template file per paper layout ("" third, "2" half, "1" whole sheet) and
// per variant: "<stem><paper><suffix>.rmf" with its goods-code and price flags.
std::vector<std::pair<QString, FormVariant>> PaperFiles(const QString& stem,
                                                        const std::vector<PaperVariant>& variants) {
  // Paper is the outer loop: stem a with suffixes "" and w gives a.rmf, aw.rmf, a2.rmf, a2w.rmf,
  // a1.rmf, a1w.rmf. Two variants with the same suffix would yield the same file name, and the
  // later one would win on registration.
  std::vector<std::pair<QString, FormVariant>> files;
  for (const auto& [paper, sheet] :
       {std::pair{QString(), SheetSize::Third}, std::pair{QStringLiteral("2"), SheetSize::Half},
        std::pair{QStringLiteral("1"), SheetSize::Whole}})
    for (const PaperVariant& v : variants)
      files.push_back(
          {stem + paper + v.suffix + QStringLiteral(".rmf"), {v.goodsCode, v.priceAmount, sheet}});
  return files;
}

// A voucher has no lines table, so everything sits in a single masterHeader band. Its y runs 13,
// 20, 29, 38, 51, 57, and the 57 mm band fits the 85 mm left between the top and bottom margins of
// 8 and 6.
QJsonObject VoucherTemplate(const VoucherLayout& layout) {
  const double pageWidth = 210, pageHeight = 99, margin = 10, font = 10;
  const double width = pageWidth - 2 * margin;
  const double row = 9, captionWidth = 28, rightCaptionWidth = 26;
  // What is left of the row: 190 - 2 * 28 - 26 = 108, so the four cells 28, 108, 26 and 28 fill
  // the width exactly.
  const double valueWidth = width - 2 * captionWidth - rightCaptionWidth;  // the middle cell
  QJsonArray objects;
  QJsonObject title = Text(0, 0, width, 10, layout.title, "center");
  title.insert("name", "title");
  title.insert("font", Font(16, true));
  objects.append(title);
  objects.append(QJsonObject{{"type", "line"},
                             {"x1", Mm(width * 0.38)},
                             {"y1", 10.2},
                             {"x2", Mm(width * 0.62)},
                             {"y2", 10.2},
                             {"frameWidth", 0.4}});
  double y = 13;
  QJsonObject date = Text(0, y, width / 2, 6, QStringLiteral("日期：") + Field("drq"));
  date.insert("name", "drq");
  date.insert("format", "date");
  objects.append(date);
  QJsonObject number =
      Text(width / 2, y, width / 2, 6, QStringLiteral("单号：") + Field("djh"), "right");
  number.insert("name", "djh");
  objects.append(number);
  y += 7;

  // The framed table: caption cells shaded, values beside them.
  auto cell = [&](double x, double w, const QString& text, const QString& name = QString(),
                  const QString& align = QStringLiteral("left")) {
    // y is captured by reference and read at each call, so raising it between calls is what starts
    // the next table row.
    QJsonObject o = Text(x, y, w, row, text, align);
    o.insert("frame", "all");
    // The name decides the look: a cell without one is drawn as a caption, so a value cell has to
    // pass a name.
    if (name.isEmpty()) {
      o.insert("background", "#eeeeee");
      o.insert("font", Font(font, true));
    } else {
      o.insert("name", name);
    }
    // The array takes a copy, so changing the returned object afterwards does not alter the cell
    // in the band.
    objects.append(o);
    return o;
  };
  // Left edge of the third cell, 28 + 108 = 136; the fourth starts at 162 and ends at 190.
  const double second = captionWidth + valueWidth;
  cell(0, captionWidth, layout.partyCaption, {}, "center");
  cell(captionWidth, valueWidth, Field("dwmc"), "dwmc");
  cell(second, rightCaptionWidth, QStringLiteral("结算方式"), {}, "center");
  cell(second + rightCaptionWidth, captionWidth, Field("skfs"), "skfs");
  y += row;
  cell(0, captionWidth, QStringLiteral("摘    要"), {}, "center");
  cell(captionWidth, width - captionWidth, Field("zy"), "zy");
  y += row;
  cell(0, captionWidth, QStringLiteral("金额(大写)"), {}, "center");
  cell(captionWidth, valueWidth, Field("jedx"), "jedx");
  cell(second, rightCaptionWidth, QStringLiteral("金额(小写)"), {}, "center");
  // Laid out by hand because it needs a format, which cell() does not take. Its frame and size
  // have to match the cells beside it.
  QJsonObject amount = Text(second + rightCaptionWidth, y, captionWidth, row,
                            QStringLiteral("￥") + Field("je"), "right");
  amount.insert("name", "je");
  amount.insert("format", "money");
  amount.insert("frame", "all");
  objects.append(amount);
  y += row + 4;

  const QStringList signatures{QStringLiteral("会计："), QStringLiteral("出纳：") + Field("cn"),
                               QStringLiteral("经手人："), QStringLiteral("制单：") + Field("czy")};
  const double signWidth = width / signatures.size();
  for (qsizetype i = 0; i < signatures.size(); ++i) {
    QJsonObject o = Text(signWidth * i, y, signWidth, 6, signatures[i]);
    // Picked out by position, so the entry with the czy field must stay last in the list.
    if (i == signatures.size() - 1) o.insert("name", "czy");
    objects.append(o);
  }
  y += 6;

  QJsonArray bands;
  bands.append(Band("masterHeader", y, objects));
  QJsonArray families;
  for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "SimSun", "sans-serif"})
    families.append(family);
  return QJsonObject{
      {"title", layout.title},
      {"page", QJsonObject{{"width", pageWidth},
                           {"height", pageHeight},
                           {"margins", QJsonArray{margin, 8, margin, 6}}}},
      {"font", QJsonObject{{"families", families}, {"size", font}}},
      {"master", "qkdst2_s"},
      {"newPagePerMaster", true},
      {"bands", bands},
  };
}

// The column positions are worked out once and used for the captions, the line cells and the
// totals, which keeps the three aligned. Header and footer each run their own y from 0.
QJsonObject DocumentFormTemplate(const DocumentFamily& family, const FormVariant& variant) {
  const Sheet& s = SheetOf(variant.sheet);
  const double width = s.width - s.left - s.right;
  const std::vector<PlacedColumn> columns = PlaceColumns(family, variant, width);
  const QString master = family.master;

  // Page header band: nothing; the master header carries the form's head so
  // that every sheet (and a continuation page) shows it.
  QJsonArray head;
  double y = 0;
  QJsonObject company = Text(0, y, width, s.companyRow, Field(QStringLiteral("gsmc")), "center");
  company.insert("name", "gsmc");
  company.insert("font", Font(s.companyFont, true));
  head.append(company);
  y += s.companyRow;
  // Address, title and phone share one row as 0.34, 0.32 and 0.34 of the width. The rule under the
  // title runs from 0.42 to 0.58, centred on the same middle.
  QJsonObject address = Text(0, y, width * 0.34, s.titleRow,
                             QStringLiteral("地址：") + Field(QStringLiteral("gsdz")));
  address.insert("font", Font(s.font - 1));
  address.insert("valign", "bottom");
  head.append(address);
  QJsonObject title = Text(width * 0.34, y, width * 0.32, s.titleRow, family.title, "center");
  title.insert("name", "title");
  title.insert("font", Font(s.titleFont, true));
  head.append(title);
  head.append(QJsonObject{{"type", "line"},
                          {"x1", Mm(width * 0.42)},
                          {"y1", Mm(y + s.titleRow - 0.3)},
                          {"x2", Mm(width * 0.58)},
                          {"y2", Mm(y + s.titleRow - 0.3)},
                          {"frameWidth", 0.3}});
  QJsonObject phone = Text(width * 0.66, y, width * 0.34, s.titleRow,
                           QStringLiteral("电话：") + Field(QStringLiteral("gsdh")), "right");
  phone.insert("font", Font(s.font - 1));
  phone.insert("valign", "bottom");
  head.append(phone);
  y += s.titleRow;
  // The party block: three fields a row, the first one widest (names, addresses).
  const double shares[] = {0.42, 0.25, 0.33};
  for (const auto& row : family.headerRows) {
    double x = 0;
    // A fourth or later field in a row is left out, since there are only three shares; a shorter
    // row leaves its right part blank.
    for (size_t i = 0; i < row.size() && i < 3; ++i) {
      const double w = width * shares[i];
      QJsonObject o =
          Text(x, y, w, s.infoRow, row[i].caption + QStringLiteral("：") + Field(row[i].field));
      o.insert("name", row[i].field);
      if (!row[i].format.isEmpty()) o.insert("format", row[i].format);
      head.append(o);
      x += w;
    }
    y += s.infoRow;
  }
  y += 0.8;
  for (const PlacedColumn& c : columns) {
    QJsonObject o = Text(c.x, y, c.w, s.headRow, c.column->caption, "center");
    o.insert("frame", "all");
    o.insert("background", "#e6e6e6");
    o.insert("font", Font(s.font, true));
    head.append(o);
  }
  y += s.headRow;
  // Kept now because y is reused for the footer. On the Third sheet with three header rows it is 7
  // + 6 + 15 + 0.8 + 5.5 = 34.3 mm.
  const double headHeight = y;

  QJsonArray line;
  for (const PlacedColumn& c : columns) {
    // y is 0 because the line is a band of its own, and the field carries no data set name, unlike
    // the totals.
    QJsonObject o = Text(c.x, 0, c.w, s.lineRow, Field(c.column->field), c.column->align);
    o.insert("name", c.column->field);
    o.insert("frame", "all");
    if (!c.column->format.isEmpty()) o.insert("format", c.column->format);
    line.append(o);
  }

  // Totals row: each total under its column, the columns between merged into one cell.
  QJsonArray foot;
  y = 0;
  bool captioned = false;
  // With all goods columns shown, the five before quantity merge into one cell with the totals
  // caption, then come the quantity total, a blank cell under price, the amount total and a blank
  // cell under remark. Without prices, the remark cell follows the quantity total directly.
  for (size_t i = 0; i < columns.size();) {
    const PlacedColumn& c = columns[i];
    // The placed columns already passed Shows for this variant, so a column that gets past this
    // test has no total. The merging loop below therefore takes at least one column, and the outer
    // loop always moves on.
    if (!c.column->total.isEmpty() && Shows(*c.column, variant)) {
      QJsonObject o = Text(c.x, y, c.w, s.footRow, Field(c.column->total, master), c.column->align);
      o.insert("name", QStringLiteral("total_") + c.column->total);
      o.insert("frame", "all");
      o.insert("format", "money");
      o.insert("font", Font(s.font, true));
      foot.append(o);
      ++i;
      continue;
    }
    size_t j = i;
    double w = 0;
    while (j < columns.size() && columns[j].column->total.isEmpty()) w += columns[j++].w;
    // Only the first merged cell gets the caption. If the first column has a total, the caption
    // moves to the next gap; if every column has one, it is not printed.
    QJsonObject o =
        Text(c.x, y, w, s.footRow, captioned ? QString() : QStringLiteral("合    计"), "center");
    o.insert("frame", "all");
    o.insert("font", Font(s.font, true));
    foot.append(o);
    captioned = true;
    i = j;
  }
  y += s.footRow;
  // Without prices this row is skipped and the remark moves up, so the Third sheet's footer is 11
  // mm high instead of 16.5.
  if (variant.priceAmount) {
    QJsonObject words =
        Text(0, y, width, s.footRow,
             QStringLiteral("金额合计(大写)：") + Field(QStringLiteral("jedx"), master));
    words.insert("name", "jedx");
    words.insert("frame", "all");
    words.insert("font", Font(s.font, true));
    foot.append(words);
    y += s.footRow;
  }
  QJsonObject remark = Text(0, y, width * 0.43, s.footRow,
                            QStringLiteral("备注：") + Field(QStringLiteral("bzsm"), master));
  // Not named after its field, because the goods lines have a bzsm cell of their own under that
  // name.
  remark.insert("name", "remark");
  foot.append(remark);
  // The signatures share the 0.57 of the width that the remark leaves. With none the loop adds
  // nothing, and the max keeps the divisor at 1 or more.
  const double signWidth = width * 0.57 / std::max<qsizetype>(1, family.signatures.size());
  for (qsizetype i = 0; i < family.signatures.size(); ++i) {
    QString text = family.signatures[i];
    // Families write plain [czy] in a signature; it becomes the master's qualified field here.
    // Other placeholders pass through unchanged.
    text.replace(QStringLiteral("[czy]"), Field(QStringLiteral("czy"), master));
    foot.append(Text(width * 0.43 + signWidth * i, y, signWidth, s.footRow, text));
  }
  y += s.footRow;

  QJsonObject pageNo =
      Text(0, 0, width, s.pageFootRow, QStringLiteral("第 [#page] 页  共 [#pages] 页"), "right");
  // Two points below the body font but never under 7: 9 gives 7, 9.5 gives 7.5 and 10 gives 8.
  pageNo.insert("font", Font(std::max(7.0, s.font - 2)));
  pageNo.insert("valign", "bottom");

  QJsonArray bands;
  bands.append(Band("masterHeader", headHeight, head));
  QJsonObject detail = Band("detail", s.lineRow, line);
  detail.insert("dataset", family.detail);
  bands.append(detail);
  bands.append(Band("masterFooter", y, foot));
  bands.append(Band("pageFooter", s.pageFootRow, QJsonArray{pageNo}));

  QJsonArray families;
  families.append("WenQuanYi Micro Hei");
  families.append("Noto Sans CJK SC");
  families.append("SimSun");
  families.append("sans-serif");
  return QJsonObject{
      {"title", family.title},
      {"page", QJsonObject{{"width", s.width},
                           {"height", s.height},
                           {"margins", QJsonArray{s.left, s.top, s.right, s.bottom}}}},
      {"font", QJsonObject{{"families", families}, {"size", s.font}}},
      {"master", master},
      {"newPagePerMaster", true},
      {"bands", bands},
  };
}

// The fields and data set names are fixed; the form supplies only the title, the party word, three
// column captions and the last signature. A form with other fields needs its own layout.
QJsonObject StatementFormTemplate(const StatementForm& form) {
  // A4 landscape: twelve columns stay readable.
  const double pageWidth = 297, pageHeight = 210, margin = 10;
  const double width = pageWidth - 2 * margin;
  const double font = 8.5, row = 5.5;
  struct Column {
    QString caption, field, align, format;
    double weight;
  };
  const std::vector<Column> columns{
      {QStringLiteral("日期"), "strdrq", "left", {}, 24},
      {QStringLiteral("单据号"), "ddbh", "left", {}, 24},
      {QStringLiteral("商品名称"), "spmc", "left", {}, 34},
      {QStringLiteral("规格"), "xhgg", "left", {}, 22},
      {QStringLiteral("单位"), "dw", "center", {}, 9},
      {form.quantityCaption, "ddsl", "right", {}, 20},
      {QStringLiteral("单价"), "dj", "right", {}, 14},
      {form.amountCaption, "ddje", "right", {}, 18},
      {form.moneyCaption, "yfkje", "right", "money", 18},
      {QStringLiteral("欠款"), "qkje", "right", "money", 18},
      {QStringLiteral("余款"), "ye", "right", "money", 16},
      {QStringLiteral("备注说明"), "bzsm", "left", {}, 52},
  };
  // The weights add up to 269 on a width of 277 mm, so one unit is about 1.03 mm and the date
  // column gets 24.7 mm. A wider column narrows all the others.
  double weights = 0;
  for (const Column& c : columns) weights += c.weight;

  QJsonArray head;
  double y = 0;
  QJsonObject company = Text(0, y, width, 8, Field(QStringLiteral("gsmc")), "center");
  company.insert("name", "gsmc");
  company.insert("font", Font(14, true));
  head.append(company);
  y += 8;
  QJsonObject title = Text(0, y, width, 7, form.title, "center");
  title.insert("name", "title");
  title.insert("font", Font(13, true));
  head.append(title);
  y += 7;
  QJsonObject address =
      Text(0, y, width / 2, 5, QStringLiteral("地址：") + Field(QStringLiteral("gsdz")));
  head.append(address);
  head.append(Text(width / 2, y, width / 2, 5,
                   QStringLiteral("电话：") + Field(QStringLiteral("gsdh")), "right"));
  y += 5.5;
  const double quarter = width / 4;
  const QStringList party{form.party + QStringLiteral("名称：") + Field(QStringLiteral("khmc")),
                          form.party + QStringLiteral("编号：") + Field(QStringLiteral("khbh")),
                          QStringLiteral("联系人：") + Field(QStringLiteral("lxr")),
                          QStringLiteral("联系电话：") + Field(QStringLiteral("lxdh"))};
  // Matched to party by index, so both lists must keep the same order.
  const char* const partyNames[] = {"khmc", "khbh", "lxr", "lxdh"};
  for (int i = 0; i < 4; ++i) {
    QJsonObject o = Text(quarter * i, y, quarter, 5.5, party[i]);
    o.insert("name", partyNames[i]);
    head.append(o);
  }
  y += 5.5;
  QJsonObject period = Text(0, y, width, 5.5, Field(QStringLiteral("bzsm")));
  // The master's bzsm is named period here, as the remark column in the lines already uses the
  // name bzsm.
  period.insert("name", "period");
  head.append(period);
  y += 6.3;
  double x = 0;
  QJsonArray line;
  // One pass makes the caption in the header and the cell in the line from the same x and w, so
  // the two cannot drift apart.
  for (const Column& c : columns) {
    const double w = width * c.weight / weights;
    QJsonObject t = Text(x, y, w, 6, c.caption, "center");
    t.insert("frame", "all");
    t.insert("background", "#e6e6e6");
    t.insert("font", Font(font, true));
    head.append(t);
    QJsonObject cell = Text(x, 0, w, row, Field(c.field), c.align);
    cell.insert("name", c.field);
    cell.insert("frame", "all");
    if (!c.format.isEmpty()) cell.insert("format", c.format);
    line.append(cell);
    x += w;
  }
  y += 6;
  const double headHeight = y;

  QJsonArray foot;
  y = 1.5;
  // The two-argument arg() fills %1 and %2 in a single pass, so a percent sign followed by a digit
  // inside a caption is not replaced again.
  const QStringList hints{
      QStringLiteral("提示：最后一行总的\"欠款\"=上期欠款“加”最后一行总的%1“减”最后一行总的%2")
          .arg(form.amountCaption, form.moneyCaption),
      QStringLiteral("如欠款为负数的话，则转到余款里！")};
  for (const QString& hint : hints) {
    QJsonObject o = Text(0, y, width, 5, hint);
    o.insert("font", Font(font));
    foot.append(o);
    y += 5;
  }
  y += 4;
  const QStringList signatures{QStringLiteral("制表：") + Field(QStringLiteral("czy")),
                               QStringLiteral("打印日期：") + Field(QStringLiteral("drq")),
                               QStringLiteral("对账单位(盖章)："), form.signature};
  for (int i = 0; i < signatures.size(); ++i) {
    QJsonObject o = Text(quarter * i, y, quarter, 6, signatures[i]);
    // Index 1 is the print date, the only one of the four to need a format; reordering the list
    // means changing this test and the rule loop below.
    if (i == 1) o.insert("format", "date");
    foot.append(o);
  }
  y += 6;
  // Rules to sign on, for the last two cells only. They start 32 mm into the cell to clear its
  // caption and stop 4 mm before its end: with a quarter of 69.25 mm, the first runs from 170.5 to
  // 203.75 and the second from 239.75 to 273.
  for (int i = 2; i < 4; ++i)
    foot.append(QJsonObject{{"type", "line"},
                            {"x1", Mm(quarter * i + 32)},
                            {"y1", Mm(y - 0.5)},
                            {"x2", Mm(quarter * (i + 1) - 4)},
                            {"y2", Mm(y - 0.5)},
                            {"frameWidth", 0.2}});
  y += 2;

  QJsonObject pageNo =
      Text(0, 0, width, 5, QStringLiteral("第 [#page] 页  共 [#pages] 页"), "right");
  pageNo.insert("font", Font(7.5));
  pageNo.insert("valign", "bottom");

  QJsonArray bands;
  bands.append(Band("masterHeader", headHeight, head));
  QJsonObject detail = Band("detail", row, line);
  detail.insert("dataset", "qdddzdb_s");
  bands.append(detail);
  bands.append(Band("masterFooter", y, foot));
  bands.append(Band("pageFooter", 5, QJsonArray{pageNo}));
  QJsonArray families{"WenQuanYi Micro Hei", "Noto Sans CJK SC", "SimSun", "sans-serif"};
  return QJsonObject{
      {"title", form.title},
      {"page", QJsonObject{{"width", pageWidth},
                           {"height", pageHeight},
                           {"margins", QJsonArray{margin, margin, margin, margin}}}},
      {"font", QJsonObject{{"families", families}, {"size", font}}},
      {"master", "qkhdzdb_s"},
      {"newPagePerMaster", true},
      {"bands", bands},
  };
}

// Names are compared without case. Registering a known name replaces its builder but keeps the
// first spelling and place in the list, so the last registration decides the content and no file
// is listed twice.
void RegisterShippedTemplate(const QString& file, std::function<QJsonObject()> build) {
  for (ShippedTemplate& shipped : ShippedTemplates())
    if (shipped.file.compare(file, Qt::CaseInsensitive) == 0) {
      shipped.build = std::move(build);
      return;
    }
  ShippedTemplates().push_back({file, std::move(build)});
}

// Stem x gives x.rmf, x2.rmf, x1.rmf with the goods code, then xw.rmf, x2w.rmf, x1w.rmf without
// it. Prices are shown in all six.
std::vector<std::pair<QString, FormVariant>> GoodsDocumentSheets(const QString& stem) {
  std::vector<std::pair<QString, FormVariant>> sheets;
  for (const bool goodsCode : {true, false})
    for (const auto& [size, sheet] :
         {std::pair{"", SheetSize::Third}, std::pair{"2", SheetSize::Half},
          std::pair{"1", SheetSize::Whole}})
      sheets.push_back({stem + QString::fromLatin1(size) + (goodsCode ? "" : "w") + ".rmf",
                        {goodsCode, true, sheet}});
  return sheets;
}

void RegisterDocumentFamily(const DocumentFamily& family) {
  // The builders run long after this call returns, so they share ownership of one copy and do not
  // depend on the caller's object. Changes the caller makes to the family later have no effect.
  const auto shared = std::make_shared<const DocumentFamily>(family);
  for (const auto& [file, variant] : family.files)
    RegisterShippedTemplate(
        file, [shared, variant = variant] { return DocumentFormTemplate(*shared, variant); });
}

QStringList DefaultTemplateNames() {
  QStringList names;
  for (const auto& [file, build] : ShippedTemplates()) names << file;
  return names;
}

// Builds the template afresh on each call. The lookup ignores case, and an unregistered name gives
// an empty string.
QString DefaultTemplateText(const QString& fileName) {
  for (const auto& [file, build] : ShippedTemplates())
    if (file.compare(fileName, Qt::CaseInsensitive) == 0) return FormatTemplateJson(build());
  return {};
}

// Returns the paths it actually wrote. A file that cannot be opened or committed is passed over
// without an error, so a folder that could not be created simply gives an empty list.
QStringList WriteMissingTemplates(const QString& folder) {
  QStringList written;
  QDir dir(folder);
  dir.mkpath(QStringLiteral("."));
  for (const auto& [file, build] : ShippedTemplates()) {
    const QString path = dir.filePath(file);
    // A file already there is kept whatever it holds, so local edits survive; a changed shipped
    // template reaches the folder only once the old file is removed.
    if (QFileInfo::exists(path)) continue;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) continue;
    f.write(FormatTemplateJson(build()).toUtf8());
    // QSaveFile puts the file in place only on commit, and commit fails if a write did. A broken
    // write thus leaves no partial file that the next run would take for an existing template.
    if (f.commit()) written << path;
  }
  return written;
}
