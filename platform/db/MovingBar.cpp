#include "platform/db/MovingBar.h"

#include <sqlite3.h>

#include <QScopeGuard>
#include <algorithm>
#include <exception>

#include "platform/db/Connection.h"
#include "platform/db/Progress.h"

namespace {

// The connection's watches are called every this many steps of SQLite's machine.
constexpr int kWorkPerCall = Connection::kStepsPerWatch;

struct Moving {
  ProgressSink& bar;
  qint64 from;
  qint64 last;  // the bar stops one short of the statement's end
  qint64 workPerStep;
  qint64 work = 0;
  qint64 shown;
  std::exception_ptr failure;
};

bool OnWork(Moving& m) {
  m.work += kWorkPerCall;
  const qint64 at = std::min(m.from + m.work / m.workPerStep, m.last);
  if (at <= m.shown) return false;
  m.shown = at;
  try {
    m.bar.Step(static_cast<int>(at));
  } catch (...) {  // not through SQLite's frames: kept, and the statement ends
    m.failure = std::current_exception();
    return true;
  }
  return false;
}

struct Counting {
  ProgressSink& bar;
  qint64 last;  // the bar stops one short of the statement's end
  qint64 rows = 0;
  std::exception_ptr failure;
};

// Counts each row written; the bar is stepped from the progress handler,
// whose return can end the statement where an exception must not pass.
void OnRowWritten(void* context, int, const char*, const char*, sqlite3_int64) {
  ++static_cast<Counting*>(context)->rows;
}

bool OnCountingWork(Counting& c) {
  // Stepped also while no row is written yet (the rows to write being
  // found): a window shows, and 停止 is heard.
  const qint64 at = std::min(c.rows, c.last);
  try {
    c.bar.Step(static_cast<int>(at));
  } catch (...) {
    c.failure = std::current_exception();
    return true;
  }
  return false;
}

}  // namespace

void RunWithMovingBar(Connection& conn, ProgressSink& bar, int from, int upTo, qint64 workPerStep,
                      const std::function<void()>& statement) {
  Moving moving{bar, from, std::max(from, upTo - 1), std::max<qint64>(workPerStep, 1), 0, from, {}};
  const Connection::StepWatch watch(conn, [&moving] { return OnWork(moving); });
  try {
    statement();
  } catch (...) {
    if (moving.failure) std::rethrow_exception(moving.failure);
    throw;
  }
}

void RunCountingRows(Connection& conn, ProgressSink& bar, int total,
                     const std::function<void()>& statement) {
  Counting counting{bar, std::max(0, total - 1), 0, {}};
  sqlite3_update_hook(conn.Handle(), &OnRowWritten, &counting);
  const Connection::StepWatch watch(conn, [&counting] { return OnCountingWork(counting); });
  const auto off = qScopeGuard([&] { sqlite3_update_hook(conn.Handle(), nullptr, nullptr); });
  try {
    statement();
  } catch (...) {
    if (counting.failure) std::rethrow_exception(counting.failure);
    throw;
  }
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
