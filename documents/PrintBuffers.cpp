/*
 * Fills the print buffers tb_khb (headers) and tb_mxb (lines) by two routes. The row route turns
 * the current row of an open query, or a header in memory, into Params for InsertPrintRow; the set
 * route builds one "insert ... select" text that does the same inside the database. Both routes
 * read the same column tables, but the row and SQL forms of a value are written apart and have to
 * be changed together. AssignPageGroups writes the group key zdjh on the source rows, from which
 * the line fields copy it, so it has to run before document lines are read for printing. The
 * inserts just add rows, so the buffers are cleared beforehand.
 */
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
// %1 is the table, %2 its number column and %3 the text from WhereText, which brings its own
// leading blank: "select iid,cgdh from t where a= :a order by iid". The order by iid decides which
// rows share a group.
const char* const kNumbersSql = "select iid,%2 from %1%3 order by iid";
const char* const kGroupSql = "update %1 set zdjh= :zdjh where iid= :iid";

// The leading blank lets the result follow a table name directly. An empty condition adds nothing,
// so the statement then covers the whole table.
QString WhereText(const QString& where) {
  return where.isEmpty() ? QString() : QStringLiteral(" where ") + where;
}

// The columns of a tb_mxb row but its date and running number.
PrintFields LineFields(const PrintLineColumns& c, const QString& numberField) {
  // The number is read under the name the source table uses (cgdh, for example) but is written as
  // ddbh, so a print finds it under one name for different kinds.
  PrintFields fields{{QStringLiteral("ddbh"), PrintValue::Text, numberField}};
  for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh", "spmc",
                           "xhgg", "sppyzjh", "dw"})
    fields.push_back({QString::fromLatin1(text), PrintValue::Text, QString::fromLatin1(text)});
  // A line table may lack yjrq and yjsl. Without expectedDate the two fields become Null and Zero,
  // whose cases in both routes do not touch the source, so the column names given here are not
  // looked up.
  const QString yjrq = QStringLiteral("yjrq"), yjsl = QStringLiteral("yjsl");
  fields.insert(fields.end(),
                {{QStringLiteral("ddsl"), PrintValue::PlainNumber, c.quantity},
                 {QStringLiteral("dj"), PrintValue::FixedTwo, QStringLiteral("dj")},
                 {QStringLiteral("ddje"), PrintValue::FixedTwo, c.amount},
                 {QStringLiteral("czy"), PrintValue::Text, QStringLiteral("czy")},
                 {yjrq, c.expectedDate ? PrintValue::AsStored : PrintValue::Null, yjrq},
                 {QStringLiteral("bzsm"), PrintValue::Text, QStringLiteral("bzsm")},
                 {yjsl, c.expectedDate ? PrintValue::Number : PrintValue::Zero, yjsl},
                 {QStringLiteral("wjsl"), PrintValue::Zero, QString()},
                 {QStringLiteral("ddzt"), PrintValue::Empty, QString()},
                 {QStringLiteral("jhdj"), PrintValue::Number, QStringLiteral("jhdj")},
                 {QStringLiteral("zdjh"), PrintValue::Text, QStringLiteral("zdjh")}});
  return fields;
}

// The tb_khb columns a header's fields fill.
struct HeaderField {
  const char* column;
  // A pointer to member, so that one table serves both routes: PrintHeaderRow reads a value
  // through it, PrintHeadersInsertSql an SQL expression held in the same DocHeader field.
  QString DocHeader::*field;
};
const HeaderField kHeaderFields[] = {
    {"ddbh", &DocHeader::number},  {"khbh", &DocHeader::partyCode}, {"khmc", &DocHeader::partyName},
    {"khdz", &DocHeader::address}, {"lxr", &DocHeader::contact},    {"lxdh", &DocHeader::phone},
    {"ywy", &DocHeader::salesman}, {"bzsm", &DocHeader::remark},    {"htbh", &DocHeader::contract}};

// The tb_khb columns the caller gives, the same for every row of a print.
const char* const kGivenHeaderColumns[] = {"czy", "zdjh", "gsmc", "gsdh", "gsdz"};
// The values stand in the order of kGivenHeaderColumns, and both callers pair the two by index. A
// column added there needs its value here at the same position.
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

// Kinds that print the settings return before the connection is used; the others cost one query.
PrintCompany ReadPrintCompany(Connection& conn, const DocEditKind& kind, const TGlobal& settings) {
  if (kind.companyFromSettings) return {settings.strgsmc, settings.strgsdh, settings.strgsdz};
  return ReadOwnCompany(conn);
}

// Gives the keys with one update per row while walking the rows by iid. With groupSize 2 and the
// numbers A, A, A, B the keys are A_1, A_1, A_2, B_2: the counter n goes by rows and does not
// restart when the number changes.
QString AssignPageGroups(Connection& conn, const QString& table, const QString& numberColumn,
                         const QString& where, const Params& params, int groupSize) {
  // The clearing update and the select share where and params, so the rows cleared are the rows
  // keyed. :zdjh is taken by the update itself, so the caller's condition must not use a parameter
  // of that name.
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
    // i counts the rows of the current group and is raised before the test. A groupSize of 1, 0 or
    // -3 thus closes the group after a single row.
    if (++i >= groupSize) {
      i = 0;
      ++n;
    }
  }
  return key;
}

// Has to come before the inserts of a new print, or the rows of the last one stay beside the new
// ones. The deletes take no condition, so rows put there by another print go too.
void ClearPrintBuffers(Connection& conn) {
  conn.Execute(QString::fromUtf8(kDeleteHeadersSql));
  conn.Execute(QString::fromUtf8(kDeleteLinesSql));
}

Params PrintLineRow(const DocEditKind& kind, const Query& q, const QString& numberField,
                    const QVariant& date, int ixh) {
  return PrintLineRow(PrintLineColumns{kind.qtyColumn, kind.amountColumn, kind.expectedDate}, q,
                      numberField, date, ixh);
}

// The field list is built anew for each row; PrintLinesInsertSql builds it once for a whole set of
// lines.
Params PrintLineRow(const PrintLineColumns& columns, const Query& q, const QString& numberField,
                    const QVariant& date, int ixh) {
  return PrintLineRow(LineFields(columns, numberField), q, date, ixh);
}

QString PrintLinesInsertSql(const PrintLineColumns& columns, const QString& numberField,
                            const QString& dateSql, const QString& linesSql) {
  return PrintLinesInsertSql(LineFields(columns, numberField), dateSql, linesSql);
}

// Writes the fields in list order, then drq and ixh. The field list must not name these two
// itself, or the insert would hold a column twice.
Params PrintLineRow(const PrintFields& fields, const Query& q, const QVariant& date, int ixh) {
  Params row;
  for (const PrintField& f : fields) {
    // Starts without a value, so a case that leaves the switch without setting it writes null.
    QVariant value;
    switch (f.value) {
      case PrintValue::Text:
        value = q.AsString(f.source);
        break;
      case PrintValue::PlainNumber:
        value = PlainNumberText(q.AsFloat(f.source));
        break;
      case PrintValue::NumberText:
        // QString("") is empty but not null, so the isNull test after the switch does not take it
        // for a missing value and turn it into 0.
        value = q.IsNull(f.source) ? QString("") : PlainNumberText(q.AsFloat(f.source));
        break;
      case PrintValue::FixedTwo:
        value = FixedTwoText(q.AsFloat(f.source));
        break;
      case PrintValue::Number:
        value = q.AsFloat(f.source);
        break;
      case PrintValue::Cents:
      case PrintValue::NonZeroCents:
        // AsFloat would read a missing value as 0, so null is caught first and stays null.
        if (q.IsNull(f.source)) break;
        // + 0.0: a negative zero is written as zero
        value = RoundToDecimals(q.AsFloat(f.source), 2) + 0.0;
        // Tested after rounding: 0.004 rounds to 0 and is written as no value, while Cents would
        // write 0.
        if (f.value == PrintValue::NonZeroCents && value.toDouble() == 0) value = QVariant();
        break;
      case PrintValue::AsStored:
        value = q.Value(f.source);
        break;
      case PrintValue::Zero:
        value = 0.0;
        break;
      case PrintValue::Empty:
        value = QString();
        break;
      case PrintValue::Null:
        break;
    }
    // Applies after the switch to whatever came out null. A NonZeroCents figure that rounded to 0
    // therefore comes back as 0 in rows whose noneAsZeroWhere column is not 0, and stays null in
    // the others.
    if (value.isNull() && !f.noneAsZeroWhere.isEmpty() && q.AsFloat(f.noneAsZeroWhere) != 0)
      value = 0.0;
    row.emplace_back(f.column, value);
  }
  row.emplace_back(QStringLiteral("drq"), date);
  row.emplace_back(QStringLiteral("ixh"), ixh);
  return row;
}

// The SQL twin of PrintLineRow: a change to a case there needs the same change here. Sources and
// conditions are pasted in as SQL text, not bound, and the helper functions named in the text have
// to be known to the connection.
QString PrintLinesInsertSql(const PrintFields& fields, const QString& dateSql,
                            const QString& rowsSql) {
  QStringList names, values;
  for (const PrintField& f : fields) {
    names << f.column;
    QString value;
    switch (f.value) {
      case PrintValue::Text:
        value = QStringLiteral("coalesce(%1,'')").arg(f.source);
        break;
      case PrintValue::PlainNumber:
        // A null goes to the function as it is, whereas the row form has turned it into 0 by then.
        // The function has to answer null with "0" for the two routes to agree.
        value = QStringLiteral("plain_number_text(%1)").arg(f.source);
        break;
      case PrintValue::NumberText:
        value = QStringLiteral("case when %1 is null then '' else plain_number_text(%1) end")
                    .arg(f.source);
        break;
      case PrintValue::FixedTwo:
        value = QStringLiteral("fixed_two_text(%1)").arg(f.source);
        break;
      case PrintValue::Number:
        value = QStringLiteral("coalesce(%1,0.0)").arg(f.source);
        break;
      case PrintValue::Cents:
        value = QStringLiteral("round_to_decimals(%1,2)+0.0").arg(f.source);
        break;
      case PrintValue::NonZeroCents:
        // nullif comes outside the rounding, so that an amount such as 0.004 also counts as 0, as
        // in the row form.
        value = QStringLiteral("nullif(round_to_decimals(%1,2)+0.0,0.0)").arg(f.source);
        break;
      case PrintValue::AsStored:
        value = f.source;
        break;
      case PrintValue::Zero:
        value = QStringLiteral("0.0");
        break;
      case PrintValue::Empty:
        value = QStringLiteral("''");
        break;
      case PrintValue::Null:
        value = QStringLiteral("null");
        break;
    }
    // The case has no else, so it gives null where the condition does not hold and the value stays
    // missing. For a source je and a condition f, Cents becomes
    // coalesce(round_to_decimals(je,2)+0.0,case when f then 0.0 end).
    if (!f.noneAsZeroWhere.isEmpty())
      value =
          QStringLiteral("coalesce(%1,case when %2 then 0.0 end)").arg(value, f.noneAsZeroWhere);
    values << value;
  }
  names << QStringLiteral("drq") << QStringLiteral("ixh");
  // Numbered in the order the rows come, as they are inserted.
  values << dateSql << QStringLiteral("row_number() over ()");
  // One arg call with four texts replaces in a single pass, so a "%1" inside rowsSql, as in a like
  // pattern, is left alone. Chained calls would take it for a place marker.
  return QString::fromUtf8(kInsertSelectSql)
      .arg(QStringLiteral("tb_mxb"), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')),
           rowsSql);
}

Params PrintHeaderRow(const DocHeader& h, const QString& quantityText, const QString& amountText,
                      const QVariant& date, const QString& operatorName, const QString& groupKey,
                      const PrintCompany& company, AmountWords words) {
  Params row;
  for (const HeaderField& f : kHeaderFields)
    row.emplace_back(QString::fromLatin1(f.column), h.*f.field);
  row.insert(row.end(),
             {{QStringLiteral("pyzjh"), QString()},
              {QStringLiteral("ddzt"), QString()},
              {QStringLiteral("ddsl"), quantityText},
              {QStringLiteral("ddje"), amountText},
              {QStringLiteral("jedx"),
               words == AmountWords::Written ? AmountInWords(amountText.toDouble()) : QString()},
              {QStringLiteral("drq"), date}});
  const QStringList given = GivenHeaderValues(operatorName, groupKey, company);
  for (int i = 0; i < given.size(); ++i)
    row.emplace_back(QString::fromLatin1(kGivenHeaderColumns[i]), given[i]);
  return row;
}

// Here the DocHeader carries SQL, not values: number = "ddbh" becomes "coalesce(ddbh,'')". A field
// from kHeaderFields left empty would give "coalesce(,'')", which is no valid SQL.
QString PrintHeadersInsertSql(const DocHeader& fieldSql, const QString& quantitySql,
                              const QString& amountSql, const QString& dateSql,
                              const QString& fromSql, AmountWords words) {
  QStringList names, values;
  for (const HeaderField& f : kHeaderFields) {
    names << QString::fromLatin1(f.column);
    values << QStringLiteral("coalesce(%1,'')").arg(fieldSql.*f.field);
  }
  names << QStringLiteral("pyzjh") << QStringLiteral("ddzt") << QStringLiteral("ddsl")
        << QStringLiteral("ddje") << QStringLiteral("jedx") << QStringLiteral("drq");
  // Paired with names by position, so both lists have to grow together. amountSql goes in twice,
  // as ddje and inside the words, so it has to give the same text both times.
  values << QStringLiteral("''") << QStringLiteral("''") << quantitySql << amountSql
         << (words == AmountWords::Written ? QStringLiteral("amount_in_words(%1)").arg(amountSql)
                                           : QStringLiteral("''"))
         << dateSql;
  for (const char* column : kGivenHeaderColumns) {
    names << QString::fromLatin1(column);
    values << QStringLiteral(":print_") + QString::fromLatin1(column);
  }
  return QString::fromUtf8(kInsertSelectSql)
      .arg(QStringLiteral("tb_khb"), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')),
           fromSql);
}

// The names lack the colon they have in the SQL text: print_czy fills :print_czy. The parameters
// that fromSql uses are not included; the caller adds them before executing.
Params PrintHeaderParams(const QString& operatorName, const QString& groupKey,
                         const PrintCompany& company) {
  Params params;
  const QStringList given = GivenHeaderValues(operatorName, groupKey, company);
  for (int i = 0; i < given.size(); ++i)
    params.emplace_back(QStringLiteral("print_") + QString::fromLatin1(kGivenHeaderColumns[i]),
                        given[i]);
  return params;
}

// The row serves twice, for the column names in the text and for the values bound, so each name in
// it has to be a column of table.
void InsertPrintRow(Connection& conn, const QString& table, const Params& row) {
  conn.Execute(InsertText(table, row), row);
}
