#include "shell/data/IndexBar.h"

#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/MovingBar.h"
#include "platform/db/Progress.h"
#include "platform/db/Query.h"

// The work of each statement is SQLite's own count of its steps for a row, as
// its progress handler counts them: a bar paced by a count too low stands at
// the end of its share until the statement ends.

namespace {

constexpr qint64 kRowsPerStep = 1000;

// Of the given columns of table (all when none is given): how many there are,
// and how many are declared real, integer, or must hold a value.
struct ColumnsOf {
  qint64 all = 0, reals = 0, integers = 0, required = 0;
};

ColumnsOf CountColumns(Connection& conn, const QString& table, const QStringList& wanted) {
  Query q(&conn);
  q.SetSQL(QStringLiteral("select name, type, \"notnull\" from pragma_table_info(:t)"));
  q.SetParam(QStringLiteral("t"), table);
  q.Open();
  ColumnsOf counted;
  for (q.First(); !q.Eof(); q.Next()) {
    if (!wanted.isEmpty() &&
        !wanted.contains(q.AsString(QStringLiteral("name")), Qt::CaseInsensitive))
      continue;
    const QString type = q.AsString(QStringLiteral("type")).toLower();
    ++counted.all;
    if (type == QLatin1String("real")) ++counted.reals;
    if (type.startsWith(QLatin1String("int"))) ++counted.integers;
    if (q.AsInteger(QStringLiteral("notnull")) != 0) ++counted.required;
  }
  return counted;
}

QStringList Split(const QString& columns) { return columns.split(QLatin1Char(',')); }

// An index build reads each row's columns into its sorter (a real column
// takes a step more) and writes each entry out of it again.
qint64 BuildWorkPerRow(Connection& conn, const QString& table, const QString& columns) {
  const ColumnsOf c = CountColumns(conn, table, Split(columns));
  return 8 + c.all + c.reals;
}

// An analyze compares each entry's columns with the one before.
qint64 AnalyzeWorkPerRow(const QString& columns) { return 5 + 2 * Split(columns).size(); }

}  // namespace

qint64 RowCopyWork(Connection& conn, const QString& table, const QStringList& columns) {
  const ColumnsOf c = CountColumns(conn, table, columns);
  return 12 + c.all + c.reals + c.integers + c.required;
}

int IndexBar::StepsOf(Connection& conn, const QString& table) {
  const qint64 rows =
      conn.Scalar(QStringLiteral("select max(rowid) from %1").arg(table)).toLongLong();
  return 1 + static_cast<int>(rows / kRowsPerStep);
}

void IndexBar::Build(Connection& conn, const QString& table, const QString& columns,
                     const QString& create) {
  Run(conn, table, BuildWorkPerRow(conn, table, columns), create);
}

void IndexBar::Analyze(Connection& conn, const QString& table, const QString& columns,
                       const QString& analyze) {
  Run(conn, table, AnalyzeWorkPerRow(columns), analyze);
}

void IndexBar::Step() { bar_.Step(++done_); }

void IndexBar::Run(Connection& conn, const QString& table, qint64 workPerRow, const QString& sql) {
  const int share = StepsOf(conn, table);
  RunWithMovingBar(conn, bar_, done_, done_ + share, workPerRow * kRowsPerStep,
                   [&] { conn.Execute(sql); });
  done_ += share;
  bar_.Step(done_);
}
