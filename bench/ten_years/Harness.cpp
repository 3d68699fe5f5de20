/*
 * Times paths through the program and prints the figures as Markdown table rows on stdout, with
 * diagnostics on stderr. Compare drives one path: pathClock records the SQL of its warm-up run,
 * then timed runs of the program alternate with a Replay of the recorded statements on the same
 * connection, and medians of both go into a Timing. Row sets a Timing beside a Target and prints
 * the verdict. pathClock and benchDialogs are shared state: a modal dialog may stop the clock
 * inside a path, and the last message shown waits there until TakeMessage collects it. Call
 * BeginSection before work whose peak memory is to be judged.
 */
#include "bench/ten_years/Harness.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/db/Refusal.h"
#include "shell/data/dbware.h"

namespace bench {

Clock pathClock;

Connection& Conn() { return dbhouse->adoconn; }
sqlite3* Db() { return Conn().Handle(); }

// A run without recording leaves the trace unset, so its time carries no callback cost. Whatever
// an earlier run recorded is dropped here, and Ms() gives -1 until Stop().
void Clock::Start(bool record) {
  recorded.clear();
  open_.clear();
  tracing_ = record;
  if (record) sqlite3_trace_v2(Db(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &Clock::Trace, this);
  ms_ = -1;
  running_ = true;
  timer_.start();
}

void Clock::Stop() {
  if (!running_) return;
  // The time is read before the trace is taken down, which keeps that call out of the figure.
  ms_ = timer_.nsecsElapsed() / 1e6;
  running_ = false;
  if (tracing_) sqlite3_trace_v2(Db(), 0, nullptr, nullptr);
  tracing_ = false;
}

// SQLite calls this when a statement starts and for each row it yields. A start opens a new
// record, so a statement run twice has two, and later rows count toward the second. open_ holds
// indexes rather than pointers because recorded may move its elements as it grows.
int Clock::Trace(unsigned event, void* context, void* p, void*) {
  Clock& self = *static_cast<Clock*>(context);
  sqlite3_stmt* stmt = static_cast<sqlite3_stmt*>(p);
  auto it = self.open_.find(stmt);
  if (event == SQLITE_TRACE_STMT || it == self.open_.end()) {
    // A statement begun before the recording (an on-demand list read on) is
    // recorded from its next row.
    char* sql = sqlite3_expanded_sql(stmt);
    // SQLite returns null when memory runs out or the expanded text exceeds its length limit; such
    // an event goes unrecorded.
    if (!sql) return 0;
    self.recorded.push_back({QByteArray(sql), 0});
    sqlite3_free(sql);
    it = self.open_.insert_or_assign(stmt, self.recorded.size() - 1).first;
  }
  if (event == SQLITE_TRACE_ROW) ++self.recorded[it->second].rows;
  return 0;
}

namespace {

// Replays recorded statements on the program's connection (its collation and
// functions), each prepared once per path, stepped over the rows the program
// read with every column read.
class Replay {
 public:
  ~Replay() {
    for (auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
  }
  double Run(const std::vector<Recorded>& statements) {
    QElapsedTimer timer;
    timer.start();
    slowest_ = {0, QByteArray()};
    for (const Recorded& r : statements) {
      const qint64 start = timer.nsecsElapsed();
      // The reference points into the map, so a successful prepare stores the statement for later
      // runs. Compare's warm-up replay thus pays for preparing, and the measured replays find it
      // ready. Records with equal text share one statement, which works because each use ends in a
      // reset.
      sqlite3_stmt*& stmt = prepared_[r.sql];
      if (!stmt && sqlite3_prepare_v2(Db(), r.sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        Fail(r.sql);
        continue;
      }
      // A totals statement that gave no row was a count cut off after the
      // steps a window counts at once (DeferredSums): replayed as far.
      const bool cutOff = r.rows == 0 && r.sql.startsWith("select sum(");
      long steps = DeferredSums::InlineSteps() / Connection::kStepsPerWatch;
      std::optional<Connection::StepWatch> cutAt;
      // The watch lets the first steps calls pass and interrupts on the next: with 3, the calls
      // leave 2, 1 and 0, and the fourth reaches -1 and returns true.
      if (cutOff) cutAt.emplace(Conn(), [&steps] { return --steps < 0; });
      // A record of 3 rows is stepped at most three times. One of 0 rows is still stepped once, so
      // a write or an empty select does its work.
      for (int row = 0; row < std::max(1, r.rows); ++row) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
          if (rc != SQLITE_DONE && !(cutOff && rc == SQLITE_INTERRUPT)) Fail(r.sql);
          break;
        }
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c)
          if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) sqlite3_column_text(stmt, c);
      }
      // The watch must end before the next statement, which would otherwise be interrupted by a
      // count that has already run out.
      cutAt.reset();
      sqlite3_reset(stmt);
      const double ms = (timer.nsecsElapsed() - start) / 1e6;
      if (ms > slowest_.first) slowest_ = {ms, r.sql};
    }
    return timer.nsecsElapsed() / 1e6;
  }
  // The slowest statement of the last run and its time.
  const std::pair<double, QByteArray>& Slowest() const { return slowest_; }

 private:
  void Fail(const QByteArray& sql) {
    // The count spans every run of this Replay, so a statement failing each time prints at most
    // three lines.
    if (failures_++ < 3)
      std::fprintf(stderr, "  raw: %s: %.120s\n", sqlite3_errmsg(Db()), sql.constData());
  }
  std::map<QByteArray, sqlite3_stmt*> prepared_;
  int failures_ = 0;
  std::pair<double, QByteArray> slowest_;
};

// A path whose warm-up takes longer than this is run once more only.
const double kLongPathMs = 3000;

}  // namespace

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2.5. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double MedianMs(const std::function<void()>& step, int runs) {
  std::vector<double> ms;
  QElapsedTimer timer;
  // Run 0 is the warm-up and is not kept: runs = 5 calls step six times and takes the median of
  // five.
  for (int r = 0; r <= runs; ++r) {
    timer.start();
    step();
    if (r > 0) ms.push_back(timer.nsecsElapsed() / 1e6);
  }
  return Median(ms);
}

Timing Compare(const Path& path, int runs, int longRuns) {
  Replay replay;
  std::vector<double> program, raw;
  std::vector<Recorded> statements;
  for (int r = 0; r <= runs; ++r) {
    const bool warmUp = r == 0;
    path.setup();
    pathClock.Start(warmUp);
    path.program();
    pathClock.Stop();
    if (warmUp) {
      // Copied now because the next Start() clears the clock's list; every replay below uses this
      // copy.
      statements = pathClock.recorded;
      // Lowering runs shortens the loop already under way: 5 with longRuns 1 leaves a single
      // measured pair after the warm-up. The lowered number is also what Timing reports.
      if (pathClock.Ms() > kLongPathMs) runs = std::min(runs, longRuns);
    } else
      program.push_back(pathClock.Ms());
    path.cleanup();
    path.setup();
    const double ms = replay.Run(statements);
    if (!warmUp) raw.push_back(ms);
    path.cleanup();
  }
  // The values follow the field order of Timing. The rows start at 0 and are summed below; the
  // slowest statement comes from the last replay only.
  Timing t{Median(program), Median(raw), statements.size(), 0, runs, replay.Slowest()};
  for (const Recorded& s : statements) t.rows += s.rows;
  return t;
}

// --- statements timed alone ----------------------------------------------------

std::optional<Stepped> StepStatement(const QString& sql, const Params& params, int limit) {
  if (sql.trimmed().isEmpty()) return std::nullopt;
  QElapsedTimer timer;
  timer.start();
  sqlite3_stmt* stmt = Conn().Prepare(sql);
  Conn().Bind(stmt, params);
  Stepped s;
  // Starting at SQLITE_DONE keeps a limit of 0, where nothing is stepped, from being reported as
  // an error.
  int rc = SQLITE_DONE;
  // The limit is tested first, so no step is spent past it; rc then stays SQLITE_ROW, which counts
  // as a normal end below.
  while (s.rows < limit && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (s.firstMs < 0) s.firstMs = timer.nsecsElapsed() / 1e6;
    for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c)
      if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) sqlite3_column_text(stmt, c);
    ++s.rows;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    std::fprintf(stderr, "  statement: %s: %.120s\n", sqlite3_errmsg(Db()), qPrintable(sql));
  sqlite3_reset(stmt);
  s.ms = timer.nsecsElapsed() / 1e6;
  // A statement without rows reports its whole time as the time to its first row.
  if (s.firstMs < 0) s.firstMs = s.ms;
  return s;
}

double StatementRowsMs(const QString& sql, const QString& limit, const Params& params, int rows) {
  if (sql.trimmed().isEmpty()) return 0;
  std::vector<double> ms;
  for (int r = 0; r < kRuns; ++r) {
    // One row more than expected is allowed so that a surplus shows: for 256 rows the limit is
    // 257, and the extra step either finds the end or counts a 257th row, which is reported below.
    const std::optional<Stepped> s = StepStatement(sql + limit, params, rows + 1);
    if (!s) return 0;
    if (s->rows != rows)
      std::fprintf(stderr, "  best SQL: %d rows: %s\n", s->rows, qPrintable(sql + limit));
    ms.push_back(s->ms);
  }
  return Median(ms);
}

std::optional<double> BestFirstRows(const DataSet& data) {
  const std::optional<Stepped> s = StepStatement(data.OrderedSql(), data.ParamValues(), 256);
  return s ? std::optional<double>(s->ms) : std::nullopt;
}

double TimeStatement(const SumsStatement& s) {
  const std::optional<Stepped> stepped = StepStatement(s.sql, s.params, 1);
  return stepped ? stepped->ms : 0;
}

// --- the table ---------------------------------------------------------------------

namespace {

// A figure of the process's memory in MB, as /proc/self/status gives it
// under key (VmRSS: resident now, VmHWM: the peak).
double StatusMb(const QByteArray& key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // A line such as "VmRSS: 51200 kB" loses its key and padding, keeps "51200", and is divided by
  // 1024 to give 50 MB. An unreadable file or a missing key gives 0.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

}  // namespace

double ResidentMb() { return StatusMb("VmRSS:"); }
double PeakMb() { return StatusMb("VmHWM:"); }

namespace {
double began = 0;
}  // namespace

void BeginSection() {
  // Trimming comes before the reset, since freed heap still resident would otherwise count toward
  // the new peak.
  malloc_trim(0);
  // Linux: 5 resets the peak resident size to the resident size now.
  QFile reset(QStringLiteral("/proc/self/clear_refs"));
  if (reset.open(QIODevice::WriteOnly)) reset.write("5");
  began = ResidentMb();
}

double BeganWithMb() { return began; }

// The initialisers rely on the order of the members in the class: folder_ must be made absolute
// before Files() scans it.
FolderWrites::FolderWrites(const QString& folder)
    : folder_(QDir(folder).absolutePath()), files_(Files(folder_)), changes_(Changes()) {}

std::map<QString, std::pair<qint64, qint64>> FolderWrites::Files(const QString& folder) {
  std::map<QString, std::pair<qint64, qint64>> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    files[QDir(folder).relativeFilePath(f.filePath())] = {f.size(),
                                                          f.lastModified().toMSecsSinceEpoch()};
  }
  return files;
}

// SQLite's count runs from the opening of the connection, so only the difference between two
// readings says what a section wrote. Without an open database it is 0.
qint64 FolderWrites::Changes() { return Db() ? sqlite3_total_changes64(Db()) : 0; }

QString FolderWrites::Since() const {
  // The folder is scanned afresh and compared both ways: the first loop finds new and changed
  // files, the second those that are gone.
  const std::map<QString, std::pair<qint64, qint64>> now = Files(folder_);
  QStringList written;
  for (const auto& [path, stat] : now) {
    const auto before = files_.find(path);
    if (before == files_.end())
      written << path + QStringLiteral(" (made)");
    else if (before->second != stat)
      written << path;
  }
  for (const auto& [path, stat] : files_)
    if (!now.count(path)) written << path + QStringLiteral(" (removed)");
  // Rows changed and changed back (a document saved and deleted again, a
  // transaction rolled back) count as well.
  const qint64 rows = Changes() - changes_;
  if (rows > 0)
    written << QStringLiteral("%1 rows written through the program's connection").arg(rows);
  return written.isEmpty() ? QStringLiteral("nothing") : written.join(QStringLiteral(", "));
}

QString LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  // Keeps the first three fields, the averages over 1, 5 and 15 minutes, and drops the process
  // figures after them.
  return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

void Header(const QString& title) {
  std::printf(
      "\n#### %s (load average %s)\n\n| path | program ms | raw ms | ratio | target | met | note "
      "|\n|---|---:|---:|---:|---|---|---|\n",
      qPrintable(title), qPrintable(LoadAverage()));
  std::fflush(stdout);
}

Target Under(double ms, double limit) { return {QStringLiteral("< %1 ms").arg(limit), ms < limit}; }
Target WithinRaw(const Timing& t, double factor) {
  const QString text = QStringLiteral("≤ %1× raw").arg(factor);
  // With factor 1.5, raw 2 ms and program 4 ms, the limit of 3 ms is passed but the target is met
  // by the 5 ms rule; raw 20 ms and program 40 ms is not met. Without a raw time there is no ratio
  // to miss, and the target counts as met.
  if (t.raw > 0 && t.program > factor * t.raw && t.program < 5)
    return {text, true, QStringLiteral(" (< 5 ms)")};
  return {text, t.raw <= 0 || t.program <= factor * t.raw};
}
// Both conditions must hold. refusalEnds takes its default of false here, whatever a and b say, so
// it has to be set on the result when needed.
Target Both(const Target& a, const Target& b) {
  return {a.text + QStringLiteral(", ") + b.text, a.met && b.met, a.why + b.why};
}
// Row recognises this target by its text, so no judged target may use the same text.
const Target kNoTarget{QStringLiteral("—"), true};
// The peak is read when this is called, so build the target after the path has run.
Target PeakUnder200Mb() { return {QStringLiteral("peak < 200 MB"), PeakMb() < 200}; }

void Row(const QString& what, const Timing& t, const Target& target, QString note) {
  // Taking the message also clears it, so it is noted on this row and not on the next one.
  const QString message = TakeMessage();
  QString met = target.text == kNoTarget.text ? QStringLiteral("—")
                : target.met                  ? QStringLiteral("met") + target.why
                                              : QStringLiteral("**not met**");
  if (!message.isEmpty()) {
    note += QStringLiteral(" message: \"%1\"").arg(message);
    if (!target.refusalEnds) met = QStringLiteral("— (refused)");
  }
  if (t.runs != kRuns)
    note += QStringLiteral("%1%2 run%3 after the warm-up")
                .arg(note.isEmpty() ? QString() : QStringLiteral("; "))
                .arg(t.runs)
                .arg(t.runs == 1 ? "" : "s");
  if (t.statements > 0)
    note += QStringLiteral("%1%2 statements, %3 rows")
                .arg(note.isEmpty() ? QString() : QStringLiteral("; "))
                .arg(t.statements)
                .arg(t.rows);
  // Where the time goes: the slowest statement of a path that takes a while,
  // on the error stream beside the table.
  if (t.slowest.first >= 5)
    std::fprintf(stderr, "slowest | %s | %.1f ms | %.300s\n", qPrintable(what), t.slowest.first,
                 t.slowest.second.constData());
  std::printf("| %s | %.1f | %s | %s | %s | %s | %s |\n", qPrintable(what), t.program,
              t.raw > 0 ? qPrintable(QString::number(t.raw, 'f', 1)) : "—",
              t.raw > 0 ? qPrintable(QString::number(t.program / t.raw, 'f', 2)) : "—",
              qPrintable(target.text), qPrintable(met), qPrintable(note.trimmed()));
  std::fflush(stdout);
}

void WaitRow(const QString& what, double ms, const QString& note) {
  std::printf("| %s | %.1f | %s |\n", qPrintable(what), ms, qPrintable(note));
  std::fflush(stdout);
}

void UnjudgedRow(const QString& what, double ms, const QString& note) {
  std::printf("| %s | %.1f | — | — | — | — | %s |\n", qPrintable(what), ms, qPrintable(note));
  std::fflush(stdout);
}

bool Guarded(const QString& what, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::runtime_error& e) {
    // An exception may leave the path before its own Stop(); stopping here also turns off a
    // recording trace.
    pathClock.Stop();
    // A store's refusal is what its window would show: the path did not run.
    const auto* refusal = dynamic_cast<const Refusal*>(&e);
    std::printf(
        "| %s | — | — | — | — | %s | %s |\n", qPrintable(what),
        refusal ? "— (refused)" : "**failed**",
        refusal ? qPrintable(QStringLiteral("message: \"%1\"").arg(refusal->message())) : e.what());
    std::fflush(stdout);
    // Drops a message shown before the exception, which would otherwise mark the next row as
    // refused.
    TakeMessage();
    return false;
  }
}

// --- the dialog service ----------------------------------------------------------

void Paint(QWidget* w) {
  w->show();
  // Delivers the pending layout requests before the paint; repaint() then draws at once instead of
  // queueing an update, so the painting falls within the timed run.
  QCoreApplication::sendPostedEvents();
  w->repaint();
}

// No event loop is entered, so a path goes on without a user. The clock stops before onExec, which
// keeps the hook's time and statements out of the run. The returned 0 is QDialog::Rejected.
int BenchDialogs::Exec(QDialog* dialog) {
  Paint(dialog);
  if (stopsClock) pathClock.Stop();
  if (onExec) onExec(dialog);
  return 0;
}

BenchDialogs benchDialogs;

QString TakeMessage() { return std::exchange(benchDialogs.lastMessage, QString()); }

}  // namespace bench
