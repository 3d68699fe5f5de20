#include "documents/DocPeriod.h"

#include <climits>
#include <memory>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/data/Schema.h"

namespace {

int fewOutside = 20000;
int manyIn = 20000;

// The distinct dates a search for the period's first and last key visits at
// most (each a few seeks): ten years hold 3,653; a column holding times as
// well would hold many more, and the period is then read through its index.
const int kMostDates = 12000;

// The rows beyond one bound (or without a date), or within the period, up to
// the limit, through the date index alone.
const char kUpTo[] = "(select count(*) from (select 1 from %1 where %2 limit %3))";

// The first and last key of the period's rows: each date of the period found
// by a seek past the one before, its first and last key by a seek each in the
// date index (the key follows the date there); the least of the first keys
// and the greatest of the last in the key's own order, from the rows they
// are on. %1 the table through its date index, %2 the date column, %3 the
// period's bounds, %4 the key, %5 the table.
const char kKeyBounds[] =
    "with recursive dates(d) as ("
    "select (select %2 from %1 where %3 order by %2 limit 1) "
    "union all select (select %2 from %1 where %2> d and %3 order by %2 limit 1) "
    "from dates where d is not null limit :zvdates), "
    "ends(lo,hi) as materialized (select "
    "(select rowid from %1 where %2= d order by %4 limit 1),"
    "(select rowid from %1 where %2= d order by %4 desc limit 1) from dates where d is not null) "
    "select (select count(*) from ends) as dates,"
    "(select %4 from %5 not indexed where rowid in (select lo from ends) order by %4 limit 1) as "
    "lo,"
    "(select %4 from %5 not indexed where rowid in (select hi from ends) order by %4 desc limit 1) "
    "as hi,"
    "(select count(*) from %5 not indexed where rowid in (select lo from ends) and %4 is null) "
    "as nulls";

// Whether an index of table leads with the key and holds the date (a
// summary's covering index): read in its order, each row's date is tested in
// the index, and the first screen costs what the cleared dates' does.
const char kDateInKeyIndex[] =
    "select exists(select 1 from pragma_index_list(:t) l where "
    "(select name from pragma_index_info(l.name) where seqno=0)= :k and "
    "exists(select 1 from pragma_index_info(l.name) where name= :d))";
// A period holding so many times ManyInPeriod() rows or more is read in such
// an index's order: sorting fewer through the date index is quicker.
const int kInIndexTimes = 5;

// "drq>= :rq0" -> "drq< :rq0": the rows the bound leaves out.
QString Beyond(QString term) {
  return term.contains(QLatin1String(">= :")) ? term.replace(QLatin1String(">= :"), "< :")
                                              : term.replace(QLatin1String("<= :"), "> :");
}

// The order's first column: "xsdh,iid" -> "xsdh".
QString KeyOf(const QString& order) {
  return order.section(QLatin1Char(','), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0);
}

// The conditions with the period's bounds tested on each row, no index named.
DocConditions AsCleared(const DocConditions& c) {
  DocConditions wide = c;
  for (const QString& term : c.dateTerms) {
    wide.where.replace(term, QLatin1Char('+') + term);
    wide.others.replace(term, QLatin1Char('+') + term);
  }
  wide.dated.clear();
  wide.bothDates = false;
  wide.asTyped = std::make_shared<const DocConditions>(c);
  return wide;
}

// The same from the period's first key to its last: an empty optional where
// the date index does not carry the key, the period holds none, a row of it
// has no key or its dates are too many to visit.
std::optional<DocConditions> FromFirstKey(Connection& conn, const QString& table,
                                          const DocConditions& c, const QString& key) {
  const QStringList indexed =
      IndexColumns(conn, QStringLiteral("ix_%1_%2").arg(table, c.dated)).split(QLatin1Char(','));
  if (key.isEmpty() || indexed.size() < 2 || indexed[0] != c.dated || indexed[1] != key)
    return std::nullopt;
  Params params = c.params;
  params.emplace_back(QStringLiteral("zvdates"), kMostDates + 1);
  Query bounds(&conn);
  bounds.SetSQL(QString::fromLatin1(kKeyBounds)
                    .arg(ThroughIndexOn(table, c.dated), c.dated,
                         c.dateTerms.join(QStringLiteral(" and ")), key, table));
  bounds.SetParams(params);
  bounds.Open();
  const qint64 dates = bounds.AsInteger(QStringLiteral("dates"));
  if (dates == 0 || dates > kMostDates || bounds.AsInteger(QStringLiteral("nulls")) > 0)
    return std::nullopt;
  DocConditions keyed = AsCleared(c);
  const QString range = QStringLiteral("%1>= :rqlo and %1<= :rqhi").arg(key);
  keyed.where += QStringLiteral(" and ") + range;
  keyed.others += (keyed.others.isEmpty() ? QString() : QStringLiteral(" and ")) + range;
  keyed.params.emplace_back(QStringLiteral("rqlo"), bounds.Value(QStringLiteral("lo")));
  keyed.params.emplace_back(QStringLiteral("rqhi"), bounds.Value(QStringLiteral("hi")));
  return keyed;
}

}  // namespace

int FewOutsidePeriod() { return fewOutside; }

void SetFewOutsidePeriod(int rows) { fewOutside = rows; }

int ManyInPeriod() { return manyIn; }

void SetManyInPeriod(int rows) { manyIn = rows; }

DocConditions PeriodRead(Connection& conn, const QString& table, const DocConditions& c,
                         const QString& order) {
  if (c.dated.isEmpty()) return c;
  const QString from = ThroughIndexOn(table, c.dated);
  if (fewOutside > 0) {
    const QString limit = QString::number(fewOutside);
    QStringList counts{QString::fromLatin1(kUpTo).arg(from, c.dated + " is null", limit)};
    for (const QString& term : c.dateTerms)
      counts << QString::fromLatin1(kUpTo).arg(from, Beyond(term), limit);
    // A side left empty leaves out none on its side.
    const qint64 outside =
        conn.Scalar(QStringLiteral("select ") + counts.join(QLatin1Char('+')), c.params)
            .toLongLong();
    if (outside < fewOutside) return AsCleared(c);
  }
  if (manyIn == INT_MAX) return c;
  const qint64 manyInIndex = qint64(manyIn) * kInIndexTimes;
  const QString inPeriod = QString::fromLatin1(kUpTo).arg(
      from, c.dateTerms.join(QStringLiteral(" and ")), QString::number(manyInIndex));
  const qint64 inside = conn.Scalar(QStringLiteral("select ") + inPeriod, c.params).toLongLong();
  if (inside < manyIn) return c;
  const QString key = KeyOf(order);
  if (const auto keyed = FromFirstKey(conn, table, c, key)) return *keyed;
  const Params index{
      {QStringLiteral("t"), table}, {QStringLiteral("k"), key}, {QStringLiteral("d"), c.dated}};
  if (inside >= manyInIndex && conn.Scalar(QString::fromLatin1(kDateInKeyIndex), index).toBool())
    return AsCleared(c);
  return c;
}
