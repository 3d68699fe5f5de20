#include "shell/data/DaySums.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/Connection.h"
#include "platform/db/Progress.h"
#include "platform/db/Rows.h"
#include "shell/data/IndexBar.h"
#include "shell/data/NamedRegistry.h"
#include "shell/data/Schema.h"

namespace {

std::vector<DeclaredDaySums>& Registry() {
  static std::vector<DeclaredDaySums> sums;
  return sums;
}

QStringList FigureNames(const DeclaredDaySums& s) {
  QStringList names;
  for (const auto& [name, expression] : s.figures) names << name;
  return names;
}

// The keys and the day: what one kept row stands for.
QStringList GroupColumns(const DeclaredDaySums& s) { return s.keys + QStringList{s.day}; }

// The columns of a kept row, in the index's order.
QString KeptColumns(const DeclaredDaySums& s) {
  return (GroupColumns(s) + FigureNames(s)).join(QLatin1Char(','));
}

// Each figure summed over the table's rows: "sum(je-thje),...".
QString Sums(const DeclaredDaySums& s) {
  QStringList sums;
  for (const auto& [name, expression] : s.figures)
    sums << QStringLiteral("sum(%1)").arg(expression);
  return sums.join(QLatin1Char(','));
}

// The sums of the table's rows, by group and day.
QString SummedRows(const DeclaredDaySums& s) {
  const QString group = GroupColumns(s).join(QLatin1Char(','));
  return QStringLiteral("select %1,%2 from %3").arg(group, Sums(s), s.table);
}

// The rows of the group and day of row: "is" keeps a missing key or date a
// group of its own.
QString SameDay(const DeclaredDaySums& s, const QString& row) {
  QStringList same;
  for (const QString& column : GroupColumns(s))
    same << QStringLiteral("%1 is %2%1").arg(column, row);
  return same.join(QStringLiteral(" and "));
}

// A trigger's body: the statements each ended by ";".
QString Body(const QStringList& statements) {
  return statements.join(QStringLiteral("; ")) + QLatin1Char(';');
}

QString TableSql(const DeclaredDaySums& s) {
  QStringList columns;
  for (const QString& column : GroupColumns(s)) columns << ColumnDefinition(column);
  // The sums keep the type sum() gives (an integer stays one).
  columns << FigureNames(s);
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(s.name, columns.join(QStringLiteral(", ")));
}

// The days a REPLACE took a row from: SQLite deletes the row it replaces
// without firing a delete trigger, so a trigger before the write notes the
// day of the row that holds the written row id, and one after it sums the
// noted days again. A write that replaced nothing (OR IGNORE, an upsert that
// updated) leaves its note for the next write: a day summed again is right
// whenever it is. The row id is the table's one unique key; what a REPLACE
// on a unique index another tool made leaves, the start's check finds.
QString DueName(const DeclaredDaySums& s) { return s.name + QStringLiteral("_due"); }

QString DueSql(const DeclaredDaySums& s) {
  QStringList columns;
  for (const QString& column : GroupColumns(s)) columns << ColumnDefinition(column);
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(DueName(s), columns.join(QStringLiteral(", ")));
}

// Notes the day of the row holding row's row id, before a write puts row there.
QString NoteReplaced(const DeclaredDaySums& s, const QString& row) {
  const QString group = GroupColumns(s).join(QLatin1Char(','));
  return QStringLiteral("insert into %1 (%2) select %2 from %3 where rowid=%4rowid")
      .arg(DueName(s), group, s.table, row);
}

// The noted days summed again from the table, and the notes gone.
QStringList SumDueAgain(const DeclaredDaySums& s) {
  const QString group = GroupColumns(s).join(QLatin1Char(','));
  QStringList kept, table, tableGroup;
  for (const QString& column : GroupColumns(s)) {
    kept << QStringLiteral("k.%1 is d.%1").arg(column);
    table << QStringLiteral("t.%1 is d.%1").arg(column);
    tableGroup << QStringLiteral("t.") + column;
  }
  // The noted days lead (cross join): the planner, without figures for so
  // small a table, would else read the table whole and look the days up.
  return {QStringLiteral(
              "delete from %1 where rowid in (select k.rowid from %2 d cross join %1 k where %3)")
              .arg(s.name, DueName(s), kept.join(QStringLiteral(" and "))),
          QStringLiteral("insert into %1 (%2) select %3,%4 from (select distinct %5 from %6) d "
                         "cross join %7 t where %8 group by %3")
              .arg(s.name, KeptColumns(s), tableGroup.join(QLatin1Char(',')), Sums(s), group,
                   DueName(s), s.table, table.join(QStringLiteral(" and "))),
          QStringLiteral("delete from %1").arg(DueName(s))};
}

// A trigger of the kept sums: its name's last word, when it fires, its body.
struct TriggerDef {
  QString name;
  QString event;
  QStringList body;
  QString when;  // the condition on the row, if any
};

std::vector<TriggerDef> TriggerDefs(const DeclaredDaySums& s) {
  // An update fires only the triggers of the columns it sets: one that sets
  // no column they read (a remark, a tick) compiles none of their bodies,
  // so a tool without the program's collation may write it.
  const QString watched = (GroupColumns(s) + s.read).join(QLatin1Char(','));
  const QStringList inserted = SumDayAgain(s, QStringLiteral("new.")),
                    deleted = SumDayAgain(s, QStringLiteral("old."));
  // A row moved to another row id replaces the row that held it; the row id
  // is set under the table's key column or any of SQLite's names for it.
  const QString rowId = QStringLiteral(" of iid,rowid,oid,_rowid_");
  const QString moved = QStringLiteral(" when new.rowid is not old.rowid");
  return {
      {QStringLiteral("insert"), QStringLiteral("after insert"), SumDueAgain(s) + inserted, {}},
      {QStringLiteral("delete"), QStringLiteral("after delete"), deleted, {}},
      {QStringLiteral("update"),
       QStringLiteral("after update of ") + watched,
       deleted + inserted,
       {}},
      {QStringLiteral("replace"),
       QStringLiteral("before insert"),
       {NoteReplaced(s, QStringLiteral("new."))},
       {}},
      {QStringLiteral("rekey"),
       QStringLiteral("before update") + rowId,
       {NoteReplaced(s, QStringLiteral("new."))},
       moved},
      {QStringLiteral("rekeyed"), QStringLiteral("after update") + rowId, SumDueAgain(s), moved},
  };
}

QString TriggerName(const DeclaredDaySums& s, const TriggerDef& t) {
  return QStringLiteral("tr_%1_%2").arg(s.name, t.name);
}

QStringList Triggers(const DeclaredDaySums& s) {
  QStringList triggers;
  for (const TriggerDef& t : TriggerDefs(s))
    triggers << QStringLiteral("CREATE TRIGGER %1 %2 on %3%4 begin %5 end")
                    .arg(TriggerName(s, t), t.event, s.table, t.when, Body(t.body));
  return triggers;
}

QString IndexSql(const DeclaredDaySums& s) {
  return QStringLiteral("CREATE INDEX %1 on %2 (%3)").arg(DaySumsIndex(s), s.name, KeptColumns(s));
}

// The table, its index, the noted days and the triggers that keep it, as the
// file holds them.
QStringList SchemaOf(const DeclaredDaySums& s) {
  return QStringList{TableSql(s), IndexSql(s), DueSql(s)} + Triggers(s);
}

bool IsCurrent(Connection& conn, const DeclaredDaySums& s) {
  for (const QString& sql : SchemaOf(s))
    if (conn.Scalar(QStringLiteral("select count(*) from sqlite_master where sql=:s"),
                    {{QStringLiteral("s"), sql}})
            .toInt() != 1)
      return false;
  return true;
}

void Remake(Connection& conn, const DeclaredDaySums& s, IndexBar& bar) {
  for (const TriggerDef& t : TriggerDefs(s))
    conn.Execute(QStringLiteral("drop trigger if exists %1").arg(TriggerName(s, t)));
  conn.Execute(QStringLiteral("drop table if exists %1").arg(s.name));
  conn.Execute(QStringLiteral("drop table if exists %1").arg(DueName(s)));
  conn.Execute(TableSql(s));
  conn.Execute(DueSql(s));
  // One pass over the table's index, as an index build reads it.
  bar.Build(
      conn, s.table, (GroupColumns(s) + s.read).join(QLatin1Char(',')),
      QStringLiteral("insert into %1 (%2) %3 group by %4")
          .arg(s.name, KeptColumns(s), SummedRows(s), GroupColumns(s).join(QLatin1Char(','))));
  conn.Execute(IndexSql(s));
  for (const QString& trigger : Triggers(s)) conn.Execute(trigger);
}

// The groups' sums as the table gives them, and as they are kept: both in
// the groups' order, the table's read through the index its triggers seek
// (keys, day, the columns read), so a day's rows are summed in the order the
// triggers sum them. The table's gives after its sums each figure's terms
// added up without their signs, then its rows: how far two sums of them may
// part (SameSum).
QString TableSumsSql(const DeclaredDaySums& s) {
  const QString group = GroupColumns(s).join(QLatin1Char(','));
  QStringList spreads;
  for (const auto& [name, expression] : s.figures)
    spreads << QStringLiteral("sum(abs(%1))").arg(expression);
  return QStringLiteral("select %1,%2,%3,count(*) from %4 group by %1 order by %1")
      .arg(group, Sums(s), spreads.join(QLatin1Char(',')), s.table);
}

QString KeptSumsSql(const DeclaredDaySums& s) {
  return QStringLiteral("select %1 from %2 indexed by %3 order by %4")
      .arg(KeptColumns(s), s.name, DaySumsIndex(s), GroupColumns(s).join(QLatin1Char(',')));
}

// Whether two sums of the same terms agree as far as double arithmetic lets
// them: two sums of n terms, each added in any order by SQLite's sum() (a
// tool's write through the triggers) or the program's compensated one, part
// by less than (n + 2) times the double's precision of the terms' sum
// without signs (spread). 0.1 + 0.2 + 0.3 is 0.6000000000000001 one way and
// 0.6 the other; a cent of difference stays outside the bound while the
// day's notes times that sum stay below 4e13 (a hundred notes of a
// salesman's day adding up to 400 billion).
bool SameSum(double table, double kept, double spread, double rows) {
  return std::fabs(table - kept) <= (rows + 2) * std::numeric_limits<double>::epsilon() * spread;
}

// Whether a row of the table's sums (TableSumsSql) and a kept row stand for
// one group and day with the same sums: the keys as the table compares them,
// the day exactly, the sums as far as their arithmetic lets them agree.
bool SameRow(const DeclaredDaySums& s, const Rows& table, const Rows& kept) {
  const int keys = static_cast<int>(s.keys.size());
  const int figures = static_cast<int>(s.figures.size());
  const int columns = keys + 1 + figures;
  for (int c = 0; c < columns; ++c) {
    if (table.IsNull(c) != kept.IsNull(c)) return false;
    if (table.IsNull(c)) continue;
    if (c < keys    ? CollateUtf8(table.Utf8(c), kept.Utf8(c)) != 0
        : c == keys ? table.Utf8(c) != kept.Utf8(c)
                    : !SameSum(table.Number(c), kept.Number(c), table.Number(c + figures),
                               table.Number(columns + figures)))
      return false;
  }
  return true;
}

}  // namespace

void RegisterDaySums(const DeclaredDaySums& sums) { RegisterByName(Registry(), sums); }

const std::vector<DeclaredDaySums>& DeclaredDaySumsList() { return Registry(); }

QStringList DaySumsTables(const DeclaredDaySums& sums) { return {sums.name, DueName(sums)}; }

QString DaySumsIndex(const DeclaredDaySums& sums) { return QStringLiteral("ix_") + sums.name; }

QStringList SumDayAgain(const DeclaredDaySums& sums, const QString& row) {
  const QString same = SameDay(sums, row);
  return {QStringLiteral("delete from %1 where %2").arg(sums.name, same),
          QStringLiteral("insert into %1 (%2) %3 where %4 group by %5")
              .arg(sums.name, KeptColumns(sums), SummedRows(sums), same,
                   GroupColumns(sums).join(QLatin1Char(',')))};
}

DaySumsStatements StatementsOf(const DeclaredDaySums& sums) {
  return {NoteReplaced(sums, QStringLiteral(":")), SumDueAgain(sums), TableSumsSql(sums),
          KeptSumsSql(sums)};
}

bool DaySumsAreCurrent(Connection& conn) {
  return std::all_of(Registry().begin(), Registry().end(),
                     [&](const DeclaredDaySums& s) { return IsCurrent(conn, s); });
}

int DaySumsSteps(Connection& conn) {
  int steps = 0;
  for (const DeclaredDaySums& s : Registry())
    if (!IsCurrent(conn, s)) steps += IndexBar::StepsOf(conn, s.table);
  return steps;
}

void EnsureDaySums(Connection& conn, IndexBar& bar) {
  for (const DeclaredDaySums& s : Registry())
    if (!IsCurrent(conn, s)) Remake(conn, s, bar);
}

bool DaySumsMatchTheirTable(Connection& conn, const DeclaredDaySums& sums, ProgressSink& progress) {
  // A step a hundred kept rows: about as many as the table's groups.
  const int kept = conn.Scalar(QStringLiteral("select count(*) from %1").arg(sums.name)).toInt();
  constexpr int kRowsPerStep = 100;
  progress.Start(1 + kept / kRowsPerStep);
  Rows table(conn, TableSumsSql(sums)), held(conn, KeptSumsSql(sums));
  bool same = true;
  for (int row = 1; same; ++row) {
    const bool more = table.Next();
    same = more == held.Next() && (!more || SameRow(sums, table, held));
    if (!more) break;
    if (row % kRowsPerStep == 0) progress.Step(row / kRowsPerStep);
  }
  progress.Finish();
  return same;
}

void RemakeDaySums(Connection& conn, const DeclaredDaySums& sums, ProgressSink& progress) {
  progress.Start(IndexBar::StepsOf(conn, sums.table));
  IndexBar bar(progress);
  Transaction t(conn);
  Remake(conn, sums, bar);
  t.Commit();
  progress.Finish();
}
