#include "documents/DocConversion.h"

#include <QDate>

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
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const Params row = c.line(conn, lines, doc.number);
    if (!row.empty()) conn.Execute(InsertText(target.scratchTable, row), row);
  }

  const DocHeader stored = ReadStoredHeader(conn, source, sourceNumber);
  if (c.header) {
    doc.header = c.header(stored, doc.number);
  } else {
    doc.header = stored;
    doc.header.date = DateText(QDate::currentDate());
    doc.header.number = doc.number;
  }
  t.Commit();
  return doc;
}
