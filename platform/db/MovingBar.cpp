#include "platform/db/MovingBar.h"

#include <sqlite3.h>

#include <QScopeGuard>
#include <algorithm>
#include <exception>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Progress.h"

namespace {

// The connection's watches are called every this many steps of SQLite's machine.
constexpr int kWorkPerCall = Connection::kStepsPerWatch;

// Runs statement with the bar stepped at at() on each call of the
// connection's watch where it gives a place (none: no step this time). The
// bar is stepped from the progress handler, whose return can end the
// statement where an exception must not pass: the sink's is kept, and
// thrown once the statement has ended.
void RunStepped(Connection& conn, ProgressSink& bar, const std::function<std::optional<int>()>& at,
                const std::function<void()>& statement) {
  std::exception_ptr failure;
  const Connection::StepWatch watch(conn, [&] {
    const std::optional<int> place = at();
    if (!place) return false;
    try {
      bar.Step(*place);
    } catch (...) {
      failure = std::current_exception();
      return true;
    }
    return false;
  });
  try {
    statement();
  } catch (...) {
    if (failure) std::rethrow_exception(failure);
    throw;
  }
}

// Counts each row written.
void OnRowWritten(void* context, int, const char*, const char*, sqlite3_int64) {
  ++*static_cast<qint64*>(context);
}

}  // namespace

void RunWithMovingBar(Connection& conn, ProgressSink& bar, int from, int upTo, qint64 workPerStep,
                      const std::function<void()>& statement) {
  const qint64 last = std::max(from, upTo - 1);  // one short of the statement's end
  workPerStep = std::max<qint64>(workPerStep, 1);
  qint64 work = 0, shown = from;
  RunStepped(
      conn, bar,
      [&]() -> std::optional<int> {
        work += kWorkPerCall;
        const qint64 at = std::min(from + work / workPerStep, last);
        if (at <= shown) return std::nullopt;
        shown = at;
        return static_cast<int>(at);
      },
      statement);
}

void RunHeedingBar(Connection& conn, ProgressSink& bar, const std::function<int()>& at,
                   const std::function<void()>& statement) {
  RunStepped(
      conn, bar, [&] { return std::optional<int>(at()); }, statement);
}

void RunCountingRows(Connection& conn, ProgressSink& bar, int total,
                     const std::function<void()>& statement) {
  qint64 rows = 0;
  const qint64 last = std::max(0, total - 1);  // the bar stops one short of the statement's end
  sqlite3_update_hook(conn.Handle(), &OnRowWritten, &rows);
  const auto off = qScopeGuard([&] { sqlite3_update_hook(conn.Handle(), nullptr, nullptr); });
  // Stepped also while no row is written yet (the rows to write being
  // found): a window shows, and 停止 is heard.
  RunHeedingBar(
      conn, bar, [&] { return static_cast<int>(std::min(rows, last)); }, statement);
}

void ClearInParts(Connection& conn, const QString& table, ProgressSink& bar, int parts) {
  parts = std::max(parts, 1);
  bar.Start(parts);
  const QVariant first = conn.Scalar(QStringLiteral("select min(iid) from %1").arg(table));
  const QVariant last = conn.Scalar(QStringLiteral("select max(iid) from %1").arg(table));
  if (first.isNull()) {
    bar.Step(parts);
    return;
  }
  const qint64 from = first.toLongLong();
  const qint64 span = (last.toLongLong() - from) / parts + 1;
  const QString part = QStringLiteral("delete from %1 where iid>=:a and iid<:b").arg(table);
  for (int i = 0; i < parts; ++i) {
    conn.Execute(part, {{QStringLiteral("a"), from + i * span},
                        {QStringLiteral("b"), from + (i + 1) * span}});
    bar.Step(i + 1);
  }
}
