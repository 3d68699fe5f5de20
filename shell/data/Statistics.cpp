#include "shell/data/Statistics.h"

#include <QStringList>

#include "platform/db/Connection.h"
#include "shell/data/IndexBar.h"

namespace {

// The file's user_version from which its statistics are whole. Earlier
// versions sampled them at start and at exit (analysis_limit), for every index
// of a table the session's plans had used.
const int kWholeStatistics = 1;

bool Sampled(Connection& conn) {
  return conn.Scalar(QStringLiteral("pragma user_version")).toInt() < kWholeStatistics;
}

bool StatisticsTableExists(Connection& conn) {
  return TableExists(conn, QStringLiteral("sqlite_stat1"));
}

// The rows the index's statistics counted; 0 when it has none.
qint64 CountedRows(Connection& conn, const QString& index) {
  return conn
      .Scalar(QStringLiteral("select stat from sqlite_stat1 where idx= :i"),
              {{QStringLiteral("i"), index}})
      .toString()
      .section(QLatin1Char(' '), 0, 0)
      .toLongLong();
}

// Whether the table holds more than twice the rows its figures counted. Rows
// are never more than the last row id, so that alone settles most starts; a
// table whose row ids ran ahead of its rows (lines deleted and written anew)
// is counted.
bool Outgrown(Connection& conn, const QString& table, qint64 counted) {
  const qint64 last =
      conn.Scalar(QStringLiteral("select max(rowid) from %1").arg(table)).toLongLong();
  return last > counted * 2 &&
         conn.Scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong() >
             counted * 2;
}

bool HasRows(Connection& conn, const QString& table) {
  return conn.Scalar(QStringLiteral("select exists(select 1 from %1)").arg(table)).toBool();
}

}  // namespace

std::vector<IndexOfTable> StatisticsToGather(Connection& conn) {
  const bool sampled = Sampled(conn);
  const bool recorded = StatisticsTableExists(conn);
  std::vector<IndexOfTable> stale;
  for (const IndexOfTable& index : IndexesWithStatistics()) {
    const qint64 counted = recorded && !sampled ? CountedRows(conn, index.index) : 0;
    if (counted > 0 ? Outgrown(conn, index.table, counted) : HasRows(conn, index.table))
      stale.push_back(index);
  }
  return stale;
}

void GatherStatistics(Connection& conn, const std::vector<IndexOfTable>& indexes,
                      ProgressSink& progress) {
  const bool sampled = Sampled(conn);
  if (!sampled && indexes.empty()) return;
  // A file with nothing to gather (only marked) shows no run.
  ProgressSink& shown = indexes.empty() ? NoProgress() : progress;
  int total = 0;
  for (const IndexOfTable& index : indexes) total += IndexBar::StepsOf(conn, index.table);
  shown.Start(total);
  IndexBar bar(shown);
  Transaction t(conn);
  const bool drop = sampled && StatisticsTableExists(conn);
  if (drop) conn.Execute(QStringLiteral("delete from sqlite_stat1"));
  conn.Execute(QStringLiteral("pragma analysis_limit=0"));  // every entry of the index
  for (const IndexOfTable& index : indexes)
    bar.Analyze(conn, index.table, IndexColumns(conn, index.index),
                QStringLiteral("analyze ") + index.index);
  // Each analyze has the planner read the figures again; the drop alone does not.
  if (drop && indexes.empty()) conn.Execute(QStringLiteral("analyze sqlite_master"));
  if (sampled) conn.Execute(QStringLiteral("pragma user_version=%1").arg(kWholeStatistics));
  t.Commit();
  shown.Finish();
}

bool StatisticsAreWhole(Connection& conn) { return !Sampled(conn); }

void MarkStatisticsWhole(Connection& conn) {
  conn.Execute(QStringLiteral("pragma user_version=%1").arg(kWholeStatistics));
}
