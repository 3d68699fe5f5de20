#include "shell/data/IndexBar.h"

#include "platform/db/Connection.h"
#include "platform/db/MovingBar.h"
#include "platform/db/Progress.h"

namespace {

constexpr qint64 kRowsPerStep = 1000;

// SQLite's steps for each row of the table, about: an index build reads the
// row's columns into its sorter and writes each entry out of it again; an
// analyze compares each entry's columns with the one before.
qint64 BuildWorkPerRow(int columns) { return 8 + columns; }
qint64 AnalyzeWorkPerRow(int columns) { return 5 + 2 * columns; }

}  // namespace

int IndexBar::StepsOf(Connection& conn, const QString& table) {
  const qint64 rows =
      conn.Scalar(QStringLiteral("select max(rowid) from %1").arg(table)).toLongLong();
  return 1 + static_cast<int>(rows / kRowsPerStep);
}

void IndexBar::Build(Connection& conn, const QString& table, int columns, const QString& create) {
  Run(conn, table, BuildWorkPerRow(columns), create);
}

void IndexBar::Analyze(Connection& conn, const QString& table, int columns,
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
