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
int fromRows = 50'000;

QString MarkParam(size_t term) { return QStringLiteral("zvmark%1").arg(term); }

}  // namespace

int OrderMarks::FromRows() { return fromRows; }

void OrderMarks::SetSpacing(int rowsBetween, int fewestRows) {
  every = std::max(1, rowsBetween);
  fromRows = fewestRows;
}

// The walk, shared by the owner and the worker that makes it.
struct OrderMarks::Walk {
  QString path;
  std::shared_ptr<ReadsGiveWay> writes;
  QString sql;            // the order's columns, in the order
  std::vector<int> read;  // the columns of sql that hold the order's terms
  Params params;
  int every = 0;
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
  const std::vector<ColumnTerm> order = ColumnTermsOf(sql);
  if (order.empty()) return nullptr;
  std::vector<Term> terms;
  QStringList columns, named;
  std::vector<int> read;  // the fields that hold the terms
  for (const ColumnTerm& term : order) {
    std::vector<int> at;
    for (int f = 0; f < fields.size(); ++f)
      if (fields[f].compare(term.column, Qt::CaseInsensitive) == 0) at.push_back(f);
    if (at.size() != 1) return nullptr;
    read.push_back(at.front());
    terms.push_back({term.compared, term.descending});
    const qsizetype collation = term.compared.lastIndexOf(QStringLiteral(" collate "));
    columns << QuotedName(term.column);
    named << columns.back() + (collation < 0 ? QString() : term.compared.mid(collation)) +
                 (term.descending ? QStringLiteral(" desc") : QString());
  }
  std::unique_ptr<OrderMarks> marks(new OrderMarks(conn, sql, params, terms));
  // A read from a mark must take the way the list's own read takes: one that
  // sorts where the list reads an index in its order gains nothing.
  const std::vector<std::pair<QString, Params>> seek = marks->RowsFrom(Row(terms.size(), 0));
  if (seek.front().first.isEmpty()) return nullptr;
  const QStringList seekPlan = PlanOf(conn, seek.front().first, seek.front().second);
  if (seekPlan.isEmpty() || SortsRows(seekPlan) != SortsRows(PlanOf(conn, sql, params)))
    return nullptr;
  marks->changes_ = Changes(conn);
  if (!marks->changes_) return nullptr;
  auto walk = std::make_shared<Walk>();
  walk->path = conn.Path();
  walk->writes = conn.Reads();
  // The order's columns alone, where the planner may read them from the
  // order's index; a grouped statement's groups as it gives them.
  if (GroupsRows(sql)) {
    walk->sql = sql;
    walk->read = read;
  } else {
    walk->sql = QStringLiteral("select %1 from (%2) order by %3")
                    .arg(columns.join(QLatin1Char(',')), WithoutFinalOrder(sql),
                         named.join(QLatin1Char(',')));
    for (int c = 0; c < static_cast<int>(read.size()); ++c) walk->read.push_back(c);
  }
  walk->params = params;
  walk->every = every;
  marks->walk_ = walk;
  marks->worker_ = std::thread(&OrderMarks::Take, walk);
  return marks;
}

OrderMarks::OrderMarks(Connection& conn, QString sql, Params params, std::vector<Term> terms)
    : conn_(conn), sql_(std::move(sql)), params_(std::move(params)), terms_(std::move(terms)) {}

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
      sqlite3_stmt* stmt = conn.Prepare(walk->sql);
      const auto reset = qScopeGuard([stmt] { sqlite3_reset(stmt); });
      conn.Bind(stmt, walk->params);
      for (qint64 row = 0;; ++row) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return true;
        if ((rc & 0xFF) == SQLITE_INTERRUPT) return false;
        if (rc != SQLITE_ROW) throw conn.Failure();
        if (row % walk->every != 0) continue;
        Row mark;
        for (const int c : walk->read) mark.push_back(ColumnValue(stmt, c));
        std::lock_guard lock(walk->mutex);
        walk->marks.push_back(std::move(mark));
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

std::vector<std::pair<QString, Params>> OrderMarks::RowsFrom(const Row& mark) const {
  // At or after the mark, term by term: past its value in the term's
  // direction, or level with it and at or after it on the terms that follow.
  // Nulls come first in an ascending term and last in a descending one.
  Params params = params_;
  QString after = QStringLiteral("1");
  for (size_t i = terms_.size(); i-- > 0;) {
    const QString c = terms_[i].compared;
    const QString v = QLatin1Char(':') + MarkParam(i);
    if (mark[i].isNull())
      after = terms_[i].descending
                  ? QStringLiteral("(%1 is null and %2)").arg(c, after)
                  : QStringLiteral("(%1 is not null or (%1 is null and %2))").arg(c, after);
    else
      after = terms_[i].descending
                  ? QStringLiteral("(%1<%2 or %1 is null or (%1=%2 and %3))").arg(c, v, after)
                  : QStringLiteral("(%1>%2 or (%1=%2 and %3))").arg(c, v, after);
    if (!mark[i].isNull()) params.emplace_back(MarkParam(i), mark[i]);
  }
  // The first term bounds the read, so that it begins at the mark through
  // the order's index; a descending one reads its nulls after the rest.
  const QString first = terms_.front().compared;
  if (mark.front().isNull()) return {{WithCondition(sql_, after), params}};
  const QString bound = first + (terms_.front().descending ? "<=" : ">=") + ':' + MarkParam(0);
  std::vector<std::pair<QString, Params>> reads{
      {WithCondition(sql_, bound + QStringLiteral(" and ") + after), params}};
  if (terms_.front().descending)
    reads.push_back({WithCondition(sql_, first + QStringLiteral(" is null")), params_});
  return reads;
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
  for (const auto& [sql, params] : RowsFrom(mark)) {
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
