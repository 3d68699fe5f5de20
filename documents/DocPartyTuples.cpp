#include "documents/DocPartyTuples.h"

#include "shell/data/DeclaredIndexes.h"
#include "shell/data/Schema.h"

namespace {

// The party columns of the header party index, in its order (the program's
// text order, so a list sorted by the party name reads its first screen there).
const QStringList& TupleColumns() {
  static const QStringList columns{QStringLiteral("khmc"), QStringLiteral("khbh"),
                                   QStringLiteral("pyzjh"), QStringLiteral("lxdh")};
  return columns;
}

// The headers of the combinations the party text matches, as "m cross join
// <headers> h". The limit keeps the text out of the distinct read (SQLite
// would test it there on every header, where the read skips a combination's
// other headers only after one was taken); the cross join reads the
// combinations first. "is" takes nulls as equal, as the combinations hold them.
const char* const kMatchedHeaders =
    "(select * from (select distinct %3 from %1 limit -1) where %2) m cross join %1 h on %4";
const char* const kTotalsSql =
    "select sum(h.%3) as expr1001,sum(h.%4) as expr1002,count(*) as expr1003,(select max(iid) "
    "from %1) as expr1004 from %2";
const char* const kListSql = "select * from %1 where iid in (select h.iid from %2)%3 order by %4";

QString MatchedHeaders(const QString& table, const DocConditions& c) {
  QStringList same;
  for (const QString& column : TupleColumns()) same << QStringLiteral("h.%1 is m.%1").arg(column);
  return QString::fromLatin1(kMatchedHeaders)
      .arg(table, c.party, TupleColumns().join(QLatin1Char(',')),
           same.join(QStringLiteral(" and ")));
}

}  // namespace

bool ReadsPartyTuples(const DocConditions& c) {
  if (c.party.isEmpty() || c.bothDates) return false;
  for (const QString& column : c.partyColumns)
    if (!TupleColumns().contains(column, Qt::CaseInsensitive)) return false;
  return true;
}

QString PartyTupleTotalsSql(const QString& table, const QString& qty, const QString& amount,
                            const DocConditions& c) {
  QString sql = QString::fromLatin1(kTotalsSql).arg(table, MatchedHeaders(table, c), qty, amount);
  if (!c.others.isEmpty()) sql += QStringLiteral(" where ") + c.others;
  return sql;
}

QString PartyTupleListSql(const QString& table, const DocConditions& c, const QString& orderBy) {
  const QString others = c.others.isEmpty() ? QString() : QStringLiteral(" and ") + c.others;
  return QString::fromLatin1(kListSql).arg(table, MatchedHeaders(table, c), others, orderBy);
}

void RegisterPartyTupleIndexes() {
  for (const TableColumns& header : HeaderDateIndexes())
    RegisterIndex({header.table,
                   QStringLiteral("ix_%1_party").arg(header.table),
                   TupleColumns().join(QLatin1Char(',')) + QLatin1Char(',') + header.columns,
                   true,
                   {}});
}

bool ListsByRowIds(qint64 found, qint64 all) { return found * found <= 32 * all; }
