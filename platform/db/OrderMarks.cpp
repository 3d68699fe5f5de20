#include "platform/db/OrderMarks.h"

#include <sqlite3.h>

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

#include "platform/db/PaintBreak.h"
#include "platform/db/ReadsGiveWay.h"
#include "platform/db/StatementOrder.h"

namespace {

int every = 256;
// The rows of one part of a walk: about 50 ms on an index.
int walkPart = 65'536;
int fromRows = 50'000;

}  // namespace

std::function<void(sqlite3_stmt*)> OrderMarks::AfterPart;

int OrderMarks::FromRows() { return fromRows; }

int OrderMarks::PartRows() { return walkPart; }

void OrderMarks::SetSpacing(int rowsBetween, int fewestRows, int partRows) {
  every = std::max(1, rowsBetween);
  fromRows = fewestRows;
  walkPart = std::max(1, partRows);
}

// The walk, shared by the owner and the worker that makes it.
struct OrderMarks::Walk {
  QString path;
  std::shared_ptr<ReadsGiveWay> writes;
  QString sql;            // the order's columns, in the order
  std::vector<int> read;  // the columns of sql that hold the order's terms
  Params params;
  std::optional<OrderSeek> seek;  // sql read on past a row; none: read whole
  int every = 0;
  qint64 part = 0;  // the rows of a part
  std::atomic_bool abandoned = false;
  std::atomic_bool ended = false;  // marks is complete, or failed is set
  std::atomic_bool failed = false;
  std::mutex mutex;
  std::vector<Row> marks;  // under mutex: the marks taken so far

  size_t Taken() {
    std::lock_guard lock(mutex);
    return marks.size();
  }
};

std::unique_ptr<OrderMarks> OrderMarks::For(Connection& conn, const QString& sql,
                                            const Params& params, const QStringList& fields) {
  if (conn.Path().isEmpty() || !sqlite3_get_autocommit(conn.Handle())) return nullptr;
  std::optional<OrderSeek> seek = OrderSeek::For(conn, sql, params, fields);
  if (!seek) return nullptr;
  std::unique_ptr<OrderMarks> marks(new OrderMarks(conn, std::move(*seek)));
  marks->changes_ = Changes(conn);
  if (!marks->changes_) return nullptr;
  auto walk = std::make_shared<Walk>();
  walk->path = conn.Path();
  walk->writes = conn.Reads();
  // The order's columns alone, where the planner may read them from the
  // order's index; a grouped statement's groups as it gives them.
  const std::vector<OrderSeek::Term>& terms = marks->seek_.Terms();
  if (GroupsRows(sql)) {
    walk->sql = sql;
    for (const OrderSeek::Term& term : terms) walk->read.push_back(term.field);
    walk->seek = marks->seek_;
  } else {
    QStringList columns, named;
    for (const OrderSeek::Term& term : terms) {
      const qsizetype collation = term.compared.lastIndexOf(QStringLiteral(" collate "));
      columns << QuotedName(term.column);
      named << columns.back() + (collation < 0 ? QString() : term.compared.mid(collation)) +
                   (term.descending ? QStringLiteral(" desc") : QString());
    }
    walk->sql = QStringLiteral("select %1 from (%2) order by %3")
                    .arg(columns.join(QLatin1Char(',')), WithoutFinalOrder(sql),
                         named.join(QLatin1Char(',')));
    for (int c = 0; c < static_cast<int>(terms.size()); ++c) walk->read.push_back(c);
    QStringList names;
    for (const OrderSeek::Term& term : terms) names << term.column;
    walk->seek = OrderSeek::For(conn, walk->sql, params, names);
  }
  // Where every row is sorted (no index gives the order), a read from a row
  // would sort every row past it again: the walk is one read, one sort, and
  // holds the file for that read alone, not for one sort per part.
  if (walk->seek && walk->seek->SortsEveryRow()) walk->seek.reset();
  walk->params = params;
  walk->every = every;
  walk->part = walkPart;
  marks->walk_ = walk;
  walk->writes->Asked();
  marks->worker_ = std::thread(&OrderMarks::Take, walk);
  return marks;
}

OrderMarks::OrderMarks(Connection& conn, OrderSeek seek) : conn_(conn), seek_(std::move(seek)) {}

OrderMarks::~OrderMarks() {
  if (!walk_) return;
  walk_->writes->Abandon(walk_->abandoned);
  worker_.join();
}

void OrderMarks::Take(const std::shared_ptr<Walk>& walk) {
  try {
    Connection conn;
    ReadsGiveWay::Read read(walk->writes, walk->abandoned, conn);
    read.Run(walk->path, [&] {
      {
        std::lock_guard lock(walk->mutex);
        walk->marks.clear();
      }
      // A part of the list at a time, each a statement of its own, the next
      // sought past the last row of the one before: between two parts the
      // walk holds nothing of the file, so another program's write waits for
      // one part at most, not for the whole walk (a sorted list: its sort).
      qint64 row = 0;
      Row last;
      for (;;) {
        const std::vector<std::pair<QString, Params>> parts =
            row == 0 || !walk->seek ? std::vector{std::pair(walk->sql, walk->params)}
                                    : walk->seek->RowsFrom(last, false);
        qint64 read = 0;
        for (const auto& [sql, params] : parts) {
          sqlite3_stmt* stmt = conn.Prepare(
              walk->seek ? sql + QStringLiteral(" limit %1").arg(walk->part - read) : sql);
          const auto reset = qScopeGuard([stmt] { sqlite3_reset(stmt); });
          conn.Bind(stmt, params);
          for (int rc; (rc = sqlite3_step(stmt)) != SQLITE_DONE; ++row, ++read) {
            if ((rc & 0xFF) == SQLITE_INTERRUPT) return false;
            if (rc != SQLITE_ROW) throw conn.Failure();
            Row values;
            for (const int c : walk->read) values.push_back(ColumnValue(stmt, c));
            if (row % walk->every == 0) {
              std::lock_guard lock(walk->mutex);
              walk->marks.push_back(values);
            }
            last = std::move(values);
          }
          if (AfterPart) AfterPart(stmt);
          if (read >= walk->part) break;
        }
        if (!walk->seek || read < walk->part) return true;
      }
    });
    walk->failed = walk->abandoned.load();
  } catch (const std::exception&) {
    walk->failed = true;
  }
  walk->ended = true;
}

std::optional<std::pair<qint64, qint64>> OrderMarks::Changes(Connection& conn) {
  // Our own writes count in total_changes; another connection's commits in
  // data_version.
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(conn.Handle(), "pragma data_version", -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return std::nullopt;
  }
  const bool read = sqlite3_step(stmt) == SQLITE_ROW;
  const qint64 version = read ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  if (!read) return std::nullopt;
  return std::pair(sqlite3_total_changes64(conn.Handle()), version);
}

bool OrderMarks::Hold() const {
  return walk_->ended && !walk_->failed && Changes(conn_) == changes_;
}

bool OrderMarks::Spent() const {
  return walk_->ended && (walk_->failed || Changes(conn_) != changes_);
}

std::optional<std::vector<OrderMarks::Row>> OrderMarks::ReadPage(int first, int rows,
                                                                 int stepsElsewhere) const {
  // Within a paint no statement starts, nor a wait for the walk.
  if (first < 0 || PaintBreak::Now() || walk_->failed || Changes(conn_) != changes_)
    return std::nullopt;
  const size_t at = static_cast<size_t>(first / walk_->every);
  // A walk under way that has begun to mark is waited for up to the mark
  // where it has fewer rows to go than a read at the page's place steps over.
  const auto ahead = [&] {
    const size_t taken = walk_->Taken();
    return taken > 0 && (at < taken || (at - taken) * walk_->every <
                                           static_cast<size_t>(std::max(stepsElsewhere, 0)));
  };
  if (!walk_->ended && !ahead()) return std::nullopt;
  while (!walk_->ended && walk_->Taken() <= at) {
    if (Connection::WhileWaiting) Connection::WhileWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (walk_->failed) return std::nullopt;
  Row mark;
  {
    std::lock_guard lock(walk_->mutex);
    if (at >= walk_->marks.size()) return std::vector<Row>();
    mark = walk_->marks[at];
  }
  int skip = first - static_cast<int>(at) * walk_->every;
  std::vector<Row> page;
  page.reserve(rows);
  for (const auto& [sql, params] : seek_.RowsFrom(mark, true)) {
    const int wanted = skip + rows - static_cast<int>(page.size());
    sqlite3_stmt* stmt = conn_.OpenCursor(sql + QStringLiteral(" limit %1").arg(wanted));
    const auto close = qScopeGuard([&] { conn_.CloseCursor(stmt); });
    conn_.Bind(stmt, params);
    const int columns = sqlite3_column_count(stmt);
    int rc = SQLITE_DONE;
    while (static_cast<int>(page.size()) < rows && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (skip > 0) {
        --skip;
        continue;
      }
      Row row(columns);
      for (int c = 0; c < columns; ++c) row[c] = ColumnValue(stmt, c);
      page.push_back(std::move(row));
    }
    if (static_cast<int>(page.size()) < rows && rc != SQLITE_DONE)
      throw conn_.Failure().Naming(Undone::List);
    if (static_cast<int>(page.size()) >= rows) break;
  }
  return page;
}
