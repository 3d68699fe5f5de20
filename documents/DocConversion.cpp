/*
 * Turns a stored document into scratch lines and a header for another kind's editor.
 * FillConversion takes all lines of the source, TakePickedLines the ticked rows of a picker; both
 * clear the scratch table first, write the lines, then build the header through TargetHeader,
 * inside one transaction. A conversion describes its lines either as SQL expressions over the
 * alias s, run for a whole document or for one picked row, or as a function called per line. The
 * SQL form wins when it has columns.
 */
#include "documents/DocConversion.h"

#include <QDate>
#include <utility>

#include "documents/DocHeaderRow.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/db/Refusal.h"
#include "platform/db/StatementText.h"
#include "platform/text/NumberText.h"
#include "shell/common/TypedInput.h"

namespace {

const char* const kSourceLinesSql = "select * from %1 where %2= :%2 order by iid";
// The scratch lines of a source document, or of one picked line (bound
// values as the source s), in one statement.
const char* const kInsertLinesSql = "insert into %1(%2) select %3 from %4 s%5 order by s.iid";
// The inner select turns bound values into a one-row table named s, so expressions written as
// s.<column> work unchanged for a stored line and a picked one.
const char* const kInsertPickedSql = "insert into %1(%2) select %3 from (select %4) s%5";
// The inner ifnull makes a missing goods code compare as an empty text; the outer one gives 0 both
// for goods without a row and for a row whose price is null.
const char* const kGoodsPriceSql =
    "ifnull((select cast(g.jhdj as real) from dd_spmcb g where g.spbh=ifnull(s.%1,'')),0)";
const char* const kSubjectSql = "select %1 from %2 where %3= :%3";
}  // namespace

QString QuestionSubject(Connection& conn, const DocConversion& c, const QString& sourceNumber) {
  if (c.questionColumn.isEmpty()) return sourceNumber;
  const DocEditKind& source = *c.source;
  return conn
      .Scalar(QString::fromUtf8(kSubjectSql)
                  .arg(c.questionColumn, source.headerTable, source.numberColumn),
              {{source.numberColumn, sourceNumber}})
      .toString();
}

Params SourceLineValues(const Query& line, const QStringList& columns) {
  Params values;
  for (const QString& column : columns) values.push_back({column, line.Value(column)});
  return values;
}

namespace {

// An insert of scratch lines from lineSql over source (a table with its
// alias, or bound values), with where ahead of the condition.
QString InsertLinesText(const LineSql& line, const DocEditKind& target, const QString& text,
                        const QString& source, QString where) {
  // Both lists grow in the same loop, so the n-th expression lands in the n-th column.
  QStringList columns, expressions;
  for (const LineColumn& c : line.columns) {
    columns << c.column;
    expressions << c.expression;
  }
  // The parentheses keep an "or" inside the condition from widening the selection: "where s.no=
  // :no and (a or b)" still takes lines of the one document. With no where given, the condition
  // starts its own.
  if (!line.condition.isEmpty())
    where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + '(' +
             line.condition + ')';
  // All five texts go in with one arg call, so a percent sign followed by a digit inside an
  // expression is not taken for a placeholder.
  return QString(text).arg(target.scratchTable, columns.join(QLatin1Char(',')),
                           expressions.join(QLatin1Char(',')), source, where);
}

// Runs an insert of scratch lines; a figure beyond the exact range is
// refused as the per-line makers refuse it.
void ExecuteLines(Connection& conn, const QString& sql, const Params& params) {
  try {
    conn.Execute(sql, params);
  } catch (const DbError& e) {
    // The error is recognised by its message text alone, so the text must stay the one
    // NotExactNumberText returns; other database errors pass on unchanged.
    if (e.message() == NotExactNumberText()) throw Refusal(e.message());
    throw;
  }
}

void WriteLine(Connection& conn, const DocConversion& c, const DocEditKind& target,
               const Query& line, const QString& number) {
  if (c.lineSql.columns.empty()) {
    const Params row = c.line(conn, line, number);
    if (!row.empty()) conn.Execute(InsertText(target.scratchTable, row), row);
    return;
  }
  // The line's values as a one-row source for the same expressions.
  QStringList values;
  Params params{{QStringLiteral("number"), number}};
  for (int i = 0; i < line.FieldCount(); ++i) {
    // Parameters are named by position, v0, v1 and so on, so a source column called number cannot
    // collide with :number. A third field sl becomes :v2 as "sl".
    const QString name = QStringLiteral("v%1").arg(i);
    values << QStringLiteral(":%1 as \"%2\"").arg(name, line.FieldName(i));
    params.push_back({name, line.Value(line.FieldName(i))});
  }
  ExecuteLines(conn,
               InsertLinesText(c.lineSql, target, QString::fromUtf8(kInsertPickedSql),
                               values.join(QLatin1Char(',')), QString()),
               params);
}

DocHeader TargetHeader(Connection& conn, const DocConversion& c, const QString& sourceNumber,
                       const QString& number) {
  // The header comes from the stored document, so edits made only in the source's grid or fields
  // do not reach it.
  const DocHeader stored = ReadStoredHeader(conn, *c.source, sourceNumber);
  if (c.header) return c.header(stored, number);
  DocHeader h = stored;
  h.date = DateText(QDate::currentDate());
  h.number = number;
  return h;
}

}  // namespace

QString TextOf(const QString& column) { return QStringLiteral("ifnull(s.%1,'')").arg(column); }

QString NumberOf(const QString& column) {
  return QStringLiteral("ifnull(cast(s.%1 as real),0)").arg(column);
}

LineSql FromSourceLine(std::vector<LineColumn> keys, const QString& quantity, const QString& price,
                       const QString& amount, const QString& purchasePrice) {
  LineSql line{std::move(keys), {}};
  for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh", "spmc",
                           "xhgg", "sppyzjh", "dw"})
    line.columns.push_back({QString::fromLatin1(text), TextOf(QString::fromLatin1(text))});
  // drq is copied without ifnull, so a missing date stays null where the texts become empty. The
  // amount alone goes through exact_number, whose range error ExecuteLines reports as a Refusal.
  line.columns.insert(line.columns.end(),
                      {{QStringLiteral("sl"), quantity},
                       {QStringLiteral("dj"), price},
                       {QStringLiteral("je"), QStringLiteral("exact_number(%1)").arg(amount)},
                       {QStringLiteral("czy"), TextOf(QStringLiteral("czy"))},
                       {QStringLiteral("drq"), QStringLiteral("s.drq")},
                       {QStringLiteral("bzsm"), TextOf(QStringLiteral("bzsm"))},
                       {QStringLiteral("jhdj"), purchasePrice},
                       {QStringLiteral("htbh"), TextOf(QStringLiteral("htbh"))}});
  return line;
}

QString GoodsPurchasePriceOf(const QString& goodsColumn) {
  return QString::fromUtf8(kGoodsPriceSql).arg(goodsColumn);
}

ConvertedDocument FillConversion(Connection& conn, const DocConversion& c,
                                 const DocEditKind& target, const QString& sourceNumber) {
  const DocEditKind& source = *c.source;
  // Opened ahead of the clearing, so a refused or failed line also brings back the scratch lines
  // that were there before.
  Transaction t(conn);
  ScratchLines(target, conn).Clear();
  ConvertedDocument doc;
  // A target without nextNumber gets an empty number, which then goes into its lines and header as
  // well.
  doc.number = target.nextNumber ? target.nextNumber() : QString();

  // A table named in sourceLines must carry the source's number column too, since both ways below
  // filter on it.
  const QString table = c.sourceLines.isEmpty() ? source.lineTable : c.sourceLines;
  const QString& no = source.numberColumn;
  if (!c.lineSql.columns.empty()) {
    ExecuteLines(conn,
                 InsertLinesText(c.lineSql, target, QString::fromUtf8(kInsertLinesSql), table,
                                 QStringLiteral(" where s.%1= :%1").arg(no)),
                 {{no, sourceNumber}, {QStringLiteral("number"), doc.number}});
  } else {
    // The function form needs each line as a Query row, so the lines are read one by one in iid
    // order and inserted singly.
    Query lines(&conn);
    lines.SetSQL(QString::fromUtf8(kSourceLinesSql).arg(table, no));
    lines.SetParam(no, sourceNumber);
    lines.Open();
    for (lines.First(); !lines.Eof(); lines.Next()) WriteLine(conn, c, target, lines, doc.number);
  }
  doc.header = TargetHeader(conn, c, sourceNumber, doc.number);
  t.Commit();
  return doc;
}

std::optional<DocHeader> TakePickedLines(Connection& conn, const DocConversion& c,
                                         const DocEditKind& target, Query& picked,
                                         const QString& number) {
  if (!picked.Active() || picked.IsEmpty()) return std::nullopt;
  picked.First();
  // Taken from the first row, ticked or not, so the picker's rows must belong to a single
  // document. It is read before the loop moves the cursor to the end.
  const QString sourceNumber = picked.AsString(c.source->numberColumn);
  Transaction t(conn);
  ScratchLines(target, conn).Clear();
  // With rows but no tick, nothing is inserted: the scratch table ends up empty and a header is
  // still returned.
  for (; !picked.Eof(); picked.Next())
    if (picked.Value(QStringLiteral("sfxz")).toBool()) WriteLine(conn, c, target, picked, number);
  const DocHeader header = TargetHeader(conn, c, sourceNumber, number);
  t.Commit();
  picked.First();
  return header;
}
