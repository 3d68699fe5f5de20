#include "documents/PrintBuffers.h"

#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/db/StatementText.h"
#include "platform/text/NumberText.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

const char* const kDeleteHeadersSql = "delete from tb_khb";
const char* const kDeleteLinesSql = "delete from tb_mxb";
const char* const kCompanySql = "select * from dd_yfgsmcb";
const char* const kClearGroupsSql = "update %1 set zdjh= :zdjh";
const char* const kNumbersSql = "select iid,%2 from %1%3 order by iid";
const char* const kGroupSql = "update %1 set zdjh= :zdjh where iid= :iid";

QString WhereText(const QString& where) {
  return where.isEmpty() ? QString() : QStringLiteral(" where ") + where;
}

// How a tb_mxb column is made from a line: a text column's text (null as
// empty), a figure as plain number text or "0.00", a number (null as 0), the
// value as stored, or a constant.
enum class LineValue { Text, PlainNumber, FixedTwo, Number, AsStored, Zero, Empty, Null };
struct LineField {
  QString column;
  LineValue value;
  QString source;  // the line's column
};

// The columns of a tb_mxb row but its date and running number.
std::vector<LineField> LineFields(const PrintLineColumns& c, const QString& numberField) {
  std::vector<LineField> fields{{QStringLiteral("ddbh"), LineValue::Text, numberField}};
  for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh", "spmc",
                           "xhgg", "sppyzjh", "dw"})
    fields.push_back({QString::fromLatin1(text), LineValue::Text, QString::fromLatin1(text)});
  const QString yjrq = QStringLiteral("yjrq"), yjsl = QStringLiteral("yjsl");
  fields.insert(fields.end(), {{QStringLiteral("ddsl"), LineValue::PlainNumber, c.quantity},
                               {QStringLiteral("dj"), LineValue::FixedTwo, QStringLiteral("dj")},
                               {QStringLiteral("ddje"), LineValue::FixedTwo, c.amount},
                               {QStringLiteral("czy"), LineValue::Text, QStringLiteral("czy")},
                               {yjrq, c.expectedDate ? LineValue::AsStored : LineValue::Null, yjrq},
                               {QStringLiteral("bzsm"), LineValue::Text, QStringLiteral("bzsm")},
                               {yjsl, c.expectedDate ? LineValue::Number : LineValue::Zero, yjsl},
                               {QStringLiteral("wjsl"), LineValue::Zero, QString()},
                               {QStringLiteral("ddzt"), LineValue::Empty, QString()},
                               {QStringLiteral("jhdj"), LineValue::Number, QStringLiteral("jhdj")},
                               {QStringLiteral("zdjh"), LineValue::Text, QStringLiteral("zdjh")}});
  return fields;
}

// The tb_khb columns a header's fields fill.
struct HeaderField {
  const char* column;
  QString DocHeader::*field;
};
const HeaderField kHeaderFields[] = {
    {"ddbh", &DocHeader::number},  {"khbh", &DocHeader::partyCode}, {"khmc", &DocHeader::partyName},
    {"khdz", &DocHeader::address}, {"lxr", &DocHeader::contact},    {"lxdh", &DocHeader::phone},
    {"ywy", &DocHeader::salesman}, {"bzsm", &DocHeader::remark},    {"htbh", &DocHeader::contract}};

// The tb_khb columns the caller gives, the same for every row of a print.
const char* const kGivenHeaderColumns[] = {"czy", "zdjh", "gsmc", "gsdh", "gsdz"};
QStringList GivenHeaderValues(const QString& operatorName, const QString& groupKey,
                              const PrintCompany& company) {
  return {operatorName, groupKey, company.name, company.phone, company.address};
}

const char* const kInsertSelectSql = "insert into %1(%2) select %3 from (%4)";

}  // namespace

PrintCompany ReadOwnCompany(Connection& conn) {
  Query company(&conn);
  company.SetSQL(QString::fromUtf8(kCompanySql));
  company.Open();
  return {company.AsString(QStringLiteral("gsmc")), company.AsString(QStringLiteral("gsdh")),
          company.AsString(QStringLiteral("gsdz"))};
}

PrintCompany ReadPrintCompany(Connection& conn, const DocEditKind& kind, const TGlobal& settings) {
  if (kind.companyFromSettings) return {settings.strgsmc, settings.strgsdh, settings.strgsdz};
  return ReadOwnCompany(conn);
}

QString AssignPageGroups(Connection& conn, const QString& table, const QString& numberColumn,
                         const QString& where, const Params& params, int groupSize) {
  Params clear{{QStringLiteral("zdjh"), QString()}};
  clear.insert(clear.end(), params.begin(), params.end());
  conn.Execute(QString::fromUtf8(kClearGroupsSql).arg(table) + WhereText(where), clear);
  Query q(&conn);
  q.SetSQL(QString::fromUtf8(kNumbersSql).arg(table, numberColumn, WhereText(where)));
  for (const auto& [name, value] : params) q.SetParam(name, value);
  q.Open();
  int i = 0, n = 1;
  QString key;
  for (q.First(); !q.Eof(); q.Next()) {
    key = q.AsString(numberColumn) + QStringLiteral("_") + QString::number(n);
    conn.Execute(QString::fromUtf8(kGroupSql).arg(table),
                 {{QStringLiteral("zdjh"), key},
                  {QStringLiteral("iid"), q.AsInteger(QStringLiteral("iid"))}});
    if (++i >= groupSize) {
      i = 0;
      ++n;
    }
  }
  return key;
}

void ClearPrintBuffers(Connection& conn) {
  conn.Execute(QString::fromUtf8(kDeleteHeadersSql));
  conn.Execute(QString::fromUtf8(kDeleteLinesSql));
}

Params PrintLineRow(const DocEditKind& kind, const Query& q, const QString& numberField,
                    const QVariant& date, int ixh) {
  return PrintLineRow(PrintLineColumns{kind.qtyColumn, kind.amountColumn, kind.expectedDate}, q,
                      numberField, date, ixh);
}

Params PrintLineRow(const PrintLineColumns& columns, const Query& q, const QString& numberField,
                    const QVariant& date, int ixh) {
  Params row;
  for (const LineField& f : LineFields(columns, numberField)) {
    QVariant value;
    switch (f.value) {
      case LineValue::Text:
        value = q.AsString(f.source);
        break;
      case LineValue::PlainNumber:
        value = PlainNumberText(q.AsFloat(f.source));
        break;
      case LineValue::FixedTwo:
        value = FixedTwoText(q.AsFloat(f.source));
        break;
      case LineValue::Number:
        value = q.AsFloat(f.source);
        break;
      case LineValue::AsStored:
        value = q.Value(f.source);
        break;
      case LineValue::Zero:
        value = 0.0;
        break;
      case LineValue::Empty:
        value = QString();
        break;
      case LineValue::Null:
        break;
    }
    row.emplace_back(f.column, value);
  }
  row.emplace_back(QStringLiteral("drq"), date);
  row.emplace_back(QStringLiteral("ixh"), ixh);
  return row;
}

QString PrintLinesInsertSql(const PrintLineColumns& columns, const QString& numberField,
                            const QString& dateSql, const QString& linesSql) {
  QStringList names, values;
  for (const LineField& f : LineFields(columns, numberField)) {
    names << f.column;
    switch (f.value) {
      case LineValue::Text:
        values << QStringLiteral("coalesce(%1,'')").arg(f.source);
        break;
      case LineValue::PlainNumber:
        values << QStringLiteral("plain_number_text(%1)").arg(f.source);
        break;
      case LineValue::FixedTwo:
        values << QStringLiteral("fixed_two_text(%1)").arg(f.source);
        break;
      case LineValue::Number:
        values << QStringLiteral("coalesce(%1,0.0)").arg(f.source);
        break;
      case LineValue::AsStored:
        values << f.source;
        break;
      case LineValue::Zero:
        values << QStringLiteral("0.0");
        break;
      case LineValue::Empty:
        values << QStringLiteral("''");
        break;
      case LineValue::Null:
        values << QStringLiteral("null");
        break;
    }
  }
  names << QStringLiteral("drq") << QStringLiteral("ixh");
  // Numbered in the order the rows come, as they are inserted.
  values << dateSql << QStringLiteral("row_number() over ()");
  return QString::fromUtf8(kInsertSelectSql)
      .arg(QStringLiteral("tb_mxb"), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')),
           linesSql);
}

Params PrintHeaderRow(const DocHeader& h, const QString& quantityText, const QString& amountText,
                      const QVariant& date, const QString& operatorName, const QString& groupKey,
                      const PrintCompany& company) {
  Params row;
  for (const HeaderField& f : kHeaderFields)
    row.emplace_back(QString::fromLatin1(f.column), h.*f.field);
  row.insert(row.end(), {{QStringLiteral("pyzjh"), QString()},
                         {QStringLiteral("ddzt"), QString()},
                         {QStringLiteral("ddsl"), quantityText},
                         {QStringLiteral("ddje"), amountText},
                         {QStringLiteral("jedx"), AmountInWords(amountText.toDouble())},
                         {QStringLiteral("drq"), date}});
  const QStringList given = GivenHeaderValues(operatorName, groupKey, company);
  for (int i = 0; i < given.size(); ++i)
    row.emplace_back(QString::fromLatin1(kGivenHeaderColumns[i]), given[i]);
  return row;
}

QString PrintHeadersInsertSql(const DocHeader& fieldSql, const QString& quantitySql,
                              const QString& amountSql, const QString& dateSql,
                              const QString& fromSql) {
  QStringList names, values;
  for (const HeaderField& f : kHeaderFields) {
    names << QString::fromLatin1(f.column);
    values << QStringLiteral("coalesce(%1,'')").arg(fieldSql.*f.field);
  }
  names << QStringLiteral("pyzjh") << QStringLiteral("ddzt") << QStringLiteral("ddsl")
        << QStringLiteral("ddje") << QStringLiteral("jedx") << QStringLiteral("drq");
  values << QStringLiteral("''") << QStringLiteral("''") << quantitySql << amountSql
         << QStringLiteral("amount_in_words(%1)").arg(amountSql) << dateSql;
  for (const char* column : kGivenHeaderColumns) {
    names << QString::fromLatin1(column);
    values << QStringLiteral(":print_") + QString::fromLatin1(column);
  }
  return QString::fromUtf8(kInsertSelectSql)
      .arg(QStringLiteral("tb_khb"), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')),
           fromSql);
}

Params PrintHeaderParams(const QString& operatorName, const QString& groupKey,
                         const PrintCompany& company) {
  Params params;
  const QStringList given = GivenHeaderValues(operatorName, groupKey, company);
  for (int i = 0; i < given.size(); ++i)
    params.emplace_back(QStringLiteral("print_") + QString::fromLatin1(kGivenHeaderColumns[i]),
                        given[i]);
  return params;
}

void InsertPrintRow(Connection& conn, const QString& table, const Params& row) {
  conn.Execute(InsertText(table, row), row);
}
