#include "documents/DocConversion.h"

#include <QDate>
#include <utility>

#include "documents/DocHeaderRow.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/db/StatementText.h"
#include "shell/common/TypedInput.h"

namespace {

const char* const kSourceLinesSql = "select * from %1 where %2= :%2 order by iid";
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

void WriteLine(Connection& conn, const DocConversion& c, const DocEditKind& target,
               const Query& line, const QString& number) {
  const Params row = c.line(conn, line, number);
  if (!row.empty()) conn.Execute(InsertText(target.scratchTable, row), row);
}

DocHeader TargetHeader(Connection& conn, const DocConversion& c, const QString& sourceNumber,
                       const QString& number) {
  const DocHeader stored = ReadStoredHeader(conn, *c.source, sourceNumber);
  if (c.header) return c.header(stored, number);
  DocHeader h = stored;
  h.date = DateText(QDate::currentDate());
  h.number = number;
  return h;
}

}  // namespace

Params RowFromSourceLine(const Query& line, Params keys, double quantity, double price,
                         double amount, double purchasePrice) {
  Params row = std::move(keys);
  for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh", "spmc",
                           "xhgg", "sppyzjh", "dw"})
    row.push_back({QString::fromLatin1(text), line.AsString(QString::fromLatin1(text))});
  row.insert(row.end(), {{QStringLiteral("sl"), quantity},
                         {QStringLiteral("dj"), price},
                         {QStringLiteral("je"), CheckedNumber(amount)},
                         {QStringLiteral("czy"), line.AsString(QStringLiteral("czy"))},
                         {QStringLiteral("drq"), line.Value(QStringLiteral("drq"))},
                         {QStringLiteral("bzsm"), line.AsString(QStringLiteral("bzsm"))},
                         {QStringLiteral("jhdj"), purchasePrice},
                         {QStringLiteral("htbh"), line.AsString(QStringLiteral("htbh"))}});
  return row;
}

ConvertedDocument FillConversion(Connection& conn, const DocConversion& c,
                                 const DocEditKind& target, const QString& sourceNumber) {
  const DocEditKind& source = *c.source;
  Transaction t(conn);
  ScratchLines(target, conn).Clear();
  ConvertedDocument doc;
  doc.number = target.nextNumber ? target.nextNumber() : QString();

  Query lines(&conn);
  lines.SetSQL(
      QString::fromUtf8(kSourceLinesSql)
          .arg(c.sourceLines.isEmpty() ? source.lineTable : c.sourceLines, source.numberColumn));
  lines.SetParam(source.numberColumn, sourceNumber);
  lines.Open();
  for (lines.First(); !lines.Eof(); lines.Next()) WriteLine(conn, c, target, lines, doc.number);
  doc.header = TargetHeader(conn, c, sourceNumber, doc.number);
  t.Commit();
  return doc;
}

std::optional<DocHeader> TakePickedLines(Connection& conn, const DocConversion& c,
                                         const DocEditKind& target, Query& picked,
                                         const QString& number) {
  if (!picked.Active() || picked.IsEmpty()) return std::nullopt;
  picked.First();
  const QString sourceNumber = picked.AsString(c.source->numberColumn);
  Transaction t(conn);
  ScratchLines(target, conn).Clear();
  for (; !picked.Eof(); picked.Next())
    if (picked.Value(QStringLiteral("sfxz")).toBool()) WriteLine(conn, c, target, picked, number);
  const DocHeader header = TargetHeader(conn, c, sourceNumber, number);
  t.Commit();
  picked.First();
  return header;
}
