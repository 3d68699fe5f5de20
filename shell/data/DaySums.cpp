#include "shell/data/DaySums.h"

#include <algorithm>

#include "platform/db/Connection.h"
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

// The sums of the table's rows, by group and day.
QString SummedRows(const DeclaredDaySums& s) {
  QStringList sums;
  for (const auto& [name, expression] : s.figures)
    sums << QStringLiteral("sum(%1)").arg(expression);
  const QString group = GroupColumns(s).join(QLatin1Char(','));
  return QStringLiteral("select %1,%2 from %3").arg(group, sums.join(QLatin1Char(',')), s.table);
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

// The trigger named after its event's first word ("update of ywy,..." -> tr_<name>_update).
QString TriggerSql(const DeclaredDaySums& s, const QString& event, const QStringList& body) {
  return QStringLiteral("CREATE TRIGGER tr_%1_%2 after %3 on %4 begin %5 end")
      .arg(s.name, event.section(QLatin1Char(' '), 0, 0), event, s.table, Body(body));
}

QStringList Triggers(const DeclaredDaySums& s) {
  const QStringList watched = GroupColumns(s) + s.read;
  const QStringList inserted = SumDayAgain(s, QStringLiteral("new.")),
                    deleted = SumDayAgain(s, QStringLiteral("old."));
  return {TriggerSql(s, QStringLiteral("insert"), inserted),
          TriggerSql(s, QStringLiteral("delete"), deleted),
          TriggerSql(s, QStringLiteral("update of ") + watched.join(QLatin1Char(',')),
                     deleted + inserted)};
}

QString IndexSql(const DeclaredDaySums& s) {
  return QStringLiteral("CREATE INDEX %1 on %2 (%3)").arg(DaySumsIndex(s), s.name, KeptColumns(s));
}

// The table, its index and the triggers that keep it, as the file holds them.
QStringList SchemaOf(const DeclaredDaySums& s) {
  return QStringList{TableSql(s), IndexSql(s)} + Triggers(s);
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
  for (const char* event : {"insert", "delete", "update"})
    conn.Execute(QStringLiteral("drop trigger if exists tr_%1_%2").arg(s.name, event));
  conn.Execute(QStringLiteral("drop table if exists %1").arg(s.name));
  conn.Execute(TableSql(s));
  // One pass over the table's index, as an index build reads it.
  bar.Build(
      conn, s.table, (GroupColumns(s) + s.read).join(QLatin1Char(',')),
      QStringLiteral("insert into %1 (%2) %3 group by %4")
          .arg(s.name, KeptColumns(s), SummedRows(s), GroupColumns(s).join(QLatin1Char(','))));
  conn.Execute(IndexSql(s));
  for (const QString& trigger : Triggers(s)) conn.Execute(trigger);
}

}  // namespace

void RegisterDaySums(const DeclaredDaySums& sums) { RegisterByName(Registry(), sums); }

const std::vector<DeclaredDaySums>& DeclaredDaySumsList() { return Registry(); }

QString DaySumsIndex(const DeclaredDaySums& sums) { return QStringLiteral("ix_") + sums.name; }

QStringList SumDayAgain(const DeclaredDaySums& sums, const QString& row) {
  const QString same = SameDay(sums, row);
  return {QStringLiteral("delete from %1 where %2").arg(sums.name, same),
          QStringLiteral("insert into %1 (%2) %3 where %4 group by %5")
              .arg(sums.name, KeptColumns(sums), SummedRows(sums), same,
                   GroupColumns(sums).join(QLatin1Char(',')))};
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
