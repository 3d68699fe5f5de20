#include "platform/db/DeferredSums.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/db/PaintBreak.h"
#include "platform/db/ReadsGiveWay.h"

namespace {

long inlineSteps = 50'000;
// How often a wait for a count under way looks whether it has ended.
constexpr auto kFinishPause = std::chrono::milliseconds(5);

// The statement's first row (every field null when it gave none).
Sums RowOf(sqlite3_stmt* stmt, bool hasRow) {
  Sums sums;
  for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
    sums.fields << QString::fromUtf8(sqlite3_column_name(stmt, c));
    sums.values.push_back(hasRow ? ColumnValue(stmt, c) : QVariant());
  }
  return sums;
}

// Steps the prepared statement once; throws DbError on a failure other than
// an interruption, which gives nullopt.
std::optional<Sums> StepOnce(const Connection& conn, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if ((rc & 0xFF) == SQLITE_INTERRUPT) {
    sqlite3_reset(stmt);
    return std::nullopt;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    const DbError failure = conn.Failure().Naming(Undone::Figures);
    sqlite3_reset(stmt);
    throw failure;
  }
  Sums sums = RowOf(stmt, rc == SQLITE_ROW);
  sqlite3_reset(stmt);
  return sums;
}

// The count on the program's connection when it ends within steps; nullopt
// when it would take longer.
std::optional<Sums> CountAtOnce(Connection& conn, const SumsStatement& s, long steps) {
  sqlite3_stmt* stmt = conn.Prepare(s.sql);
  conn.Bind(stmt, s.params);
  if (steps < 0) return StepOnce(conn, stmt);
  long remaining = steps / Connection::kStepsPerWatch;
  const Connection::StepWatch watch(conn, [&remaining] { return --remaining < 0; });
  return StepOnce(conn, stmt);
}

}  // namespace

double Sums::AsFloat(const QString& field) const {
  for (qsizetype i = 0; i < fields.size(); ++i)
    if (fields[i].compare(field, Qt::CaseInsensitive) == 0) return values[i].toDouble();
  throw DbError(QStringLiteral("字段不存在: %1").arg(field));
}

// One count on its own connection, giving way to the program's writes.
// Abandoning it stops its statement at the next check of the progress handler.
struct DeferredSums::Job {
  QString path;
  std::shared_ptr<ReadsGiveWay> writes;
  SumsStatement statement;
  std::atomic_bool abandoned = false;
  std::atomic_bool finished = false;  // the worker has nothing more to do
  std::optional<Sums> row;            // set before finished, where the count gave it
  std::mutex mutex;
  DeferredSums* owner = nullptr;  // guarded by mutex; nullptr once abandoned
};

DeferredSums::DeferredSums(Connection& conn, QObject* parent) : QObject(parent), conn_(conn) {}

DeferredSums::~DeferredSums() {
  Abandon();
  Reap(true);
}

long DeferredSums::InlineSteps() { return inlineSteps; }

void DeferredSums::SetInlineSteps(long steps) { inlineSteps = steps; }

void DeferredSums::Start(const SumsStatement& statement) {
  Abandon();
  Reap(false);
  // Counted here when it is quick; also where another connection could not
  // see what this one holds (no file, or a transaction of ours still open).
  const bool here = conn_.Path().isEmpty() || conn_.TransactionDepth() > 0;
  if (here || inlineSteps > 0) {
    if (std::optional<Sums> sums = CountAtOnce(conn_, statement, here ? -1 : inlineSteps)) {
      emit Arrived(*sums);
      return;
    }
  }
  auto job = std::make_shared<Job>();
  job->path = conn_.Path();
  job->writes = conn_.Reads();
  job->statement = statement;
  job->owner = this;
  job_ = job;
  job->writes->Asked();
  workers_.emplace_back(job, std::thread(&DeferredSums::Count, job));
  emit CountingStarted();
}

void DeferredSums::Abandon() {
  if (!job_) return;
  // Its statement stops at once, also one that is a single step of SQLite's machine.
  job_->writes->Abandon(job_->abandoned);
  {
    std::lock_guard lock(job_->mutex);
    job_->owner = nullptr;
  }
  job_.reset();
}

std::optional<Sums> DeferredSums::Finish() {
  if (!job_) return std::nullopt;
  const std::shared_ptr<Job> job = std::exchange(job_, nullptr);
  // The waiting thread keeps its windows painted meanwhile (the UI thread's).
  while (!job->finished) {
    if (Connection::WhileWaiting) Connection::WhileWaiting();
    std::this_thread::sleep_for(kFinishPause);
  }
  for (auto it = workers_.begin(); it != workers_.end(); ++it)
    if (it->first == job) {
      it->second.join();
      workers_.erase(it);
      break;
    }
  return job->row;
}

void DeferredSums::Reap(bool all) {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (all || it->first->finished) {
      it->second.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void DeferredSums::Count(const std::shared_ptr<Job>& job) {
  // The read is not over (ReadsGiveWay::Reading) until its figures are on their way.
  Connection conn;
  ReadsGiveWay::Read read(job->writes, job->abandoned, conn);
  Sums sums;
  QString error, shown;
  try {
    const bool counted = read.Run(job->path, [&] {
      sqlite3_stmt* stmt = conn.Prepare(job->statement.sql);
      conn.Bind(stmt, job->statement.params);
      std::optional<Sums> row = StepOnce(conn, stmt);
      if (row) sums = std::move(*row);
      return row.has_value();
    });
    if (!counted) error = QStringLiteral("interrupted");
  } catch (const DbError& e) {
    error = e.message();
    shown = e.Naming(Undone::Figures).Shown();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  conn.Close();
  if (shown.isEmpty()) shown = error;
  if (error.isEmpty()) job->row = sums;
  {
    std::lock_guard lock(job->mutex);
    if (DeferredSums* owner = job->owner)
      PaintBreak::Post(owner,
                       [owner, job, sums, error, shown] { owner->Land(job, sums, error, shown); });
  }
  job->finished = true;
}

void DeferredSums::Land(const std::shared_ptr<Job>& job, const Sums& sums, const QString& error,
                        const QString& shown) {
  if (job != job_) return;  // abandoned while on its way
  job_.reset();
  Reap(false);
  if (error.isEmpty())
    emit Arrived(sums);
  else
    emit Failed(error, shown);
}
