#include "platform/db/Query.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <utility>

#include "platform/db/MovingBar.h"
#include "platform/db/OrderMarks.h"
#include "platform/db/OrderSeek.h"
#include "platform/db/PaintBreak.h"
#include "platform/db/Rows.h"
#include "platform/db/StatementOrder.h"
#include "platform/text/NumberText.h"

namespace {

// A select whose own limit ends it: no part of it can be read by a limit of ours.
bool EndsWithLimit(const QString& sql) {
  static const QRegularExpression limited(QStringLiteral("\\blimit\\s+[^)]*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  return limited.match(sql).hasMatch();
}

bool IsNumber(const QVariant& v) {
  const int t = v.typeId();
  return t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Int ||
         t == QMetaType::Float || t == QMetaType::UInt || t == QMetaType::ULongLong;
}

// Orders values as the database would: nulls first, numbers, then texts by
// the connection's collation rules (case-insensitive, GBK order).
int CompareValues(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  if (IsNumber(a) && IsNumber(b)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (IsNumber(a) != IsNumber(b)) return IsNumber(a) ? -1 : 1;
  return CollateText(a.toString(), b.toString());
}

// Declared column types the schema uses for numbers.
bool IsNumericDecl(const char* decl) {
  if (!decl) return false;
  const QString type = QString::fromUtf8(decl).toLower();
  for (const char* word : {"int", "real", "floa", "doub", "num", "dec", "money", "currency"})
    if (type.contains(QLatin1String(word))) return true;
  return false;
}

// A column of a table declared with text affinity: the database keeps every
// value written to it as a text (or null).
bool IsTextDecl(const char* decl) {
  if (!decl) return false;
  const QString type = QString::fromUtf8(decl).toLower();
  if (type.contains(QLatin1String("int"))) return false;
  for (const char* word : {"char", "clob", "text"})
    if (type.contains(QLatin1String(word))) return true;
  return false;
}

// The characters a case-insensitive compare of texts takes for c: those of
// the same case folding.
const std::vector<char16_t>& SameFolded(char16_t c) {
  static const std::map<char16_t, std::vector<char16_t>> byFolding = [] {
    std::map<char16_t, std::vector<char16_t>> m;
    for (char32_t u = 0; u <= 0xFFFF; ++u)
      if (!QChar::isSurrogate(u)) m[static_cast<char16_t>(QChar::toCaseFolded(u))].push_back(u);
    return m;
  }();
  return byFolding.at(static_cast<char16_t>(QChar::toCaseFolded(char32_t{c})));
}

// Texts one of which the collation finds equal to every text a
// case-insensitive compare finds equal to wanted: the collation folds ASCII
// letters alone, so a letter with another form outside ASCII (the Kelvin sign
// for k, a letter with its accent in either case) adds that form. Empty when
// wanted has a character outside the basic plane or more than limit forms.
QStringList CollatedForms(const QString& wanted, int limit) {
  QStringList forms{QString()};
  for (const QChar c : wanted) {
    if (c.isSurrogate()) return {};
    QStringList keys;
    for (char16_t same : SameFolded(c.unicode())) {
      const QString key = EqualityKey(QString(QChar(same)));
      if (!keys.contains(key)) keys << key;
    }
    if (forms.size() * keys.size() > limit) return {};
    QStringList longer;
    for (const QString& form : forms)
      for (const QString& key : keys) longer << form + key;
    forms = longer;
  }
  return forms;
}

// Rows an on-demand set reads at a time: more than a screen of any grid.
const int kFetchChunk = 256;
// Rows an on-demand set reads when it opens in its own order: a tall grid's
// screen. A grouped set sums each row's lines, so every row read before the
// first paint costs; the grid reads on while its last row is in view.
const int kFirstRead = 64;

// Rows of a far page and the most such pages kept.
const int kPageRows = 256;
const int kPagesKept = 16;

// The most rows a read on takes at a time where each read sorts or steps
// over the rows before its own.
const int kReadOnMost = 4096;

}  // namespace

Query::Query(Connection* conn, QObject* parent) : QObject(parent), conn_(conn) {}

Query::~Query() = default;

Connection& Query::Conn() const {
  if (!conn_) throw DbError(QStringLiteral("查询没有连接"));
  return *conn_;
}

void Query::Close() {
  const bool wasActive = Active();
  more_ = false;
  seek_.reset();
  seekAsked_ = false;
  resumeAfter_.clear();
  state_ = State::Inactive;
  rows_.clear();
  pages_.clear();
  marks_.reset();
  count_.reset();
  countUnderWay_ = nullptr;
  fields_.clear();
  originColumns_.clear();
  numericDecl_.clear();
  textDecl_.clear();
  editBuffer_.clear();
  current_ = -1;
  eof_ = bof_ = true;
  if (wasActive) emit DataReset();
}

void Query::ClearSQL() {
  sql_.clear();
  ownTotal_.clear();
  sortOrder_.clear();
  params_.clear();
}

void Query::AddSQL(const QString& line) {
  sql_ = sql_.isEmpty() ? line : sql_ + ' ' + line;
  ownTotal_.clear();
  sortOrder_.clear();
}

void Query::SetSQL(const QString& sql) {
  sql_ = sql;
  ownTotal_.clear();
  sortOrder_.clear();
  params_.clear();
}

Query& Query::SetParam(const QString& name, const QVariant& value) {
  const QString key = name.startsWith(':') ? name.mid(1) : name;
  for (auto& [n, v] : params_) {
    if (n == key) {
      v = value;
      return *this;
    }
  }
  params_.emplace_back(key, value);
  return *this;
}

Query& Query::SetParams(const Params& params) {
  for (const auto& [name, value] : params) SetParam(name, value);
  return *this;
}

void Query::Open() {
  sortOrder_.clear();
  OpenRows();
}

void Query::OpenRows(bool sameRows) {
  // The same rows in another order keep their count.
  const std::optional<int> count = sameRows ? count_ : std::nullopt;
  auto underWay = sameRows ? countUnderWay_ : nullptr;
  Close();
  count_ = count;
  countUnderWay_ = std::move(underWay);
  sortedInMemory_ = false;
  Fetch();
  MarkFarRows();
  state_ = State::Browse;
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  emit DataReset();
  emit CurrentChanged(current_);
}

void Query::Refresh() {
  const int keep = current_;
  Open();
  if (keep >= 0 && !rows_.empty()) MoveTo(keep);
}

namespace {

// A list of one table's rows (or of one subquery's) in an order of its own,
// the table read through an index it names or as the planner chooses;
// group 1: the order's columns.
const QRegularExpression& OwnRowsInOrder() {
  static const QRegularExpression ownRows(
      QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(?:\\w+(?:\\s+indexed\\s+by\\s+\\w+)?|"
                     "\\(select\\s.*\\))\\s+where\\s.*"
                     "\\sorder\\s+by\\s+([\\w\\s,]+)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return ownRows;
}

}  // namespace

bool Query::FirstScreenAlone() const {
  return onDemand_ && firstScreenAlone_ && InTotalOrder() &&
         OwnRowsInOrder().match(sql_).hasMatch();
}

QStringList Query::UniqueFields() const {
  return tieFields_.isEmpty() ? QStringList{keyColumn_} : tieFields_;
}

bool Query::InTotalOrder() const {
  return sortOrder_.isEmpty() ? !ownTotal_.isEmpty() : !sortTie_.isEmpty();
}

QString Query::EffectiveSql() const {
  if (sortOrder_.isEmpty()) return ownTotal_.isEmpty() ? sql_ : ownTotal_;
  // A list of one table's rows (or of one subquery's) is sorted in its own
  // statement, its own order breaking ties: an index on the sort column then
  // serves the new order.
  const QRegularExpressionMatch m = OwnRowsInOrder().match(sql_);
  // The key last: one order for a sort's first screen and the rows after it.
  const QString last = sortTie_.isEmpty() ? QString() : QLatin1Char(',') + sortTie_;
  if (m.hasMatch() && !m.captured(1).contains(QLatin1String(" by "), Qt::CaseInsensitive))
    return sql_.left(m.capturedStart(1)) + sortOrder_ + QLatin1Char(',') + m.captured(1).trimmed() +
           last;
  return QStringLiteral("select * from (%1) order by %2").arg(sql_, sortOrder_ + last);
}

QString Query::OrderedSql() const { return sortedInMemory_ ? QString() : EffectiveSql(); }

bool Query::CanFetchMore() const {
  return more_ && conn_ && conn_->Generation() == readGeneration_;
}

const OrderSeek* Query::Seek() const {
  if (!seekAsked_) {
    seekAsked_ = true;
    const QString ordered = EffectiveSql();
    if (InTotalOrder() && !EndsWithLimit(ordered))
      seek_ = OrderSeek::For(Conn(), ordered, params_, fields_.mid(0, SelectedCount()));
  }
  return seek_ ? &*seek_ : nullptr;
}

int Query::FetchMore(int count) {
  if (!CanFetchMore() || count <= 0) return 0;
  const int first = FetchedCount();
  const int read = ReadRows(count);
  if (read > 0 && Active()) emit RowsFetched(first, first + read - 1);
  return read;
}

int Query::FetchMore(int count, ProgressSink& progress) {
  int read = 0;
  RunHeedingBar(
      Conn(), progress, [this] { return FetchedCount(); }, [&] { read = FetchMore(count); });
  return read;
}

std::optional<int> Query::FindAfterRead(int first, const std::function<bool(const StepRow&)>& hit,
                                        ProgressSink& progress) const {
  if (!CanFetchMore()) return -1;
  first = std::max(first, FetchedCount());
  const QString ordered = OrderedSql();
  if (ordered.isEmpty() || !calcFields_.isEmpty() || EndsWithLimit(ordered)) return std::nullopt;
  // Past the rows read, in the set's own order; the statements are ours
  // alone, so the set's cursor reads on where it stood. In an order an index
  // gives, a part at a time, each a statement of its own sought past the last
  // row of the one before, so another program's write waits for one part. An
  // order sorted whole is read once (each part would sort it again), stepped
  // past the rows read: a limit would have SQLite sort into a b-tree, several
  // times slower than its sorter. An order with ties is stepped as the set's
  // cursor reads it.
  const bool total = InTotalOrder();
  const OrderSeek* seek = total ? Seek() : nullptr;
  const bool inParts = seek && !seek->SortsEveryRow();
  const int part = inParts ? OrderMarks::PartRows() : std::numeric_limits<int>::max();
  // Sought past the row before the first where it is at hand (the last row
  // read as it was read, whatever was edited in it since), else stepped to.
  OrderSeek::Row from;
  if (inParts && first == FetchedCount() && !resumeAfter_.empty())
    from = resumeAfter_;
  else if (inParts && first > 0 && first - 1 < FetchedCount())
    from = seek->TermsOf(rows_[first - 1]);
  for (const Page& page : pages_)
    if (inParts && first > page.first && first <= page.first + static_cast<int>(page.rows.size()))
      from = seek->TermsOf(page.rows[first - 1 - page.first]);
  progress.Start(0);
  // A hit's number counts the rows of every part before it: where another
  // program's commit came between parts, the rows before the hit are counted
  // in the file as it now holds it, so the number is the hit's place there.
  const auto changes = inParts ? OrderMarks::Changes(Conn()) : std::nullopt;
  int r = first;
  int found = -1;
  // The bar is heeded within a step as well (its 停止): an order no index
  // gives sorts the whole rest before its first row comes.
  RunHeedingBar(
      Conn(), progress, [&r] { return r; },
      [&] {
        const auto failed = [&] { throw Conn().Failure().Naming(Undone::List); };
        OrderSeek::Row after = from;
        OrderSeek::Row moved;  // the hit's order values, where so
        for (bool firstPart = true; moved.empty(); firstPart = false) {
          const std::vector<std::pair<QString, Params>> reads =
              !after.empty() ? seek->RowsFrom(after, false)
              : inParts      ? std::vector{std::pair(
                                   ordered + QStringLiteral(" limit %1 offset %2").arg(part).arg(first),
                                   params_)}
                             : std::vector{std::pair(ordered, params_)};
          int read = 0;
          for (const auto& [sql, params] : reads) {
            sqlite3_stmt* rest = Conn().OpenCursor(
                after.empty() || !inParts ? sql
                                          : sql + QStringLiteral(" limit %1").arg(part - read));
            const auto close = qScopeGuard([&] { Conn().CloseCursor(rest); });
            Conn().Bind(rest, params);
            for (int skip = 0; !inParts && firstPart && skip < first; ++skip) {
              const int rc = sqlite3_step(rest);
              if (rc == SQLITE_DONE) return;
              if (rc != SQLITE_ROW) failed();
            }
            const StepRow row(rest);
            for (;; ++r, ++read) {
              const int rc = sqlite3_step(rest);
              if (rc == SQLITE_DONE) break;
              if (rc != SQLITE_ROW) failed();
              if (hit(row)) {
                if (!inParts || OrderMarks::Changes(Conn()) == changes) {
                  found = r;
                  return;
                }
                moved = seek->TermsOf(row);
                break;
              }
              // The last row of a full part: the next part is sought past it.
              if (inParts && read == part - 1) after = seek->TermsOf(row);
              progress.Step(r);
            }
            if (read >= part || !moved.empty()) break;
          }
          if (read < part) break;
        }
        // Counted once the part's statement has let go of the file.
        if (!moved.empty()) found = RowsBefore(*seek, moved);
      });
  if (found < 0) progress.Finish();
  return found;
}

int Query::RowsBefore(const OrderSeek& seek, const OrderSeek::Row& terms) const {
  // Every row less those at or past it, in one statement: one state of the file.
  const std::vector<std::pair<QString, Params>> atOrPast = seek.RowsFrom(terms, true);
  QString sql = QStringLiteral("select (select count(*) from (%1))").arg(OrderedSql());
  for (const auto& read : atOrPast)
    sql += QStringLiteral(" - (select count(*) from (%1))").arg(read.first);
  return Conn().Scalar(sql, atOrPast.front().second).toInt();  // the list's and the row's
}

void Query::EnsureFetched(int count) const {
  auto* self = const_cast<Query*>(this);
  while (FetchedCount() < count && CanFetchMore())
    if (self->FetchMore(std::max(kFetchChunk, count - FetchedCount())) == 0) break;
}

int Query::RecordCount() const {
  if (Paged()) return CountRows();
  EnsureFetched(std::numeric_limits<int>::max());
  return FetchedCount();
}

std::optional<int> Query::KnownCount() const {
  if (!CanFetchMore()) return FetchedCount();
  return count_;
}

void Query::TakeCount(qint64 rows) {
  if (!CanFetchMore() || count_) return;
  count_ =
      static_cast<int>(std::clamp<qint64>(rows, FetchedCount(), std::numeric_limits<int>::max()));
  MarkFarRows();
  emit CountKnown(*count_);
}

int Query::CountRows() const {
  // A set that reads on counts by reading, as far as it keeps its rows.
  if (!count_ && readsOnMost_ > 0) EnsureFetched(readsOnMost_);
  if (!CanFetchMore()) return FetchedCount();
  if (!count_) {
    auto* self = const_cast<Query*>(this);
    const std::optional<qint64> counted =
        countUnderWay_ ? std::exchange(self->countUnderWay_, nullptr)() : std::nullopt;
    self->TakeCount(counted ? *counted : Conn().Scalar(CountSql(), params_).toLongLong());
  }
  return *count_;
}

QString Query::CountSql() const { return CountStatement(sql_); }

bool Query::Paged() const {
  return onDemand_ && calcFields_.isEmpty() && !sortedInMemory_ && !EndsWithLimit(EffectiveSql());
}

bool Query::RowAtHand(int row) const {
  if (row >= 0 && row < FetchedCount()) return true;
  return std::any_of(pages_.begin(), pages_.end(), [row](const Page& page) {
    return row >= page.first && row < page.first + static_cast<int>(page.rows.size());
  });
}

const std::vector<QVariant>* Query::RowPtr(int row) const {
  if (row < 0) return nullptr;
  // Rows just past those read are read on; a far row is read with its page.
  if (row >= FetchedCount() && CanFetchMore() &&
      (!Paged() || row < std::max(FetchedCount() + kFetchChunk, readsOnMost_)))
    EnsureFetched(row + 1);
  if (row < FetchedCount()) return &rows_[row];
  if (!CanFetchMore() || row >= CountRows()) return nullptr;
  return &FarRow(row);
}

std::vector<QVariant>* Query::MutableRow(int row) {
  return const_cast<std::vector<QVariant>*>(RowPtr(row));
}

const std::vector<QVariant>& Query::FarRow(int row) const {
  for (auto page = pages_.begin(); page != pages_.end(); ++page)
    if (row >= page->first && row < page->first + static_cast<int>(page->rows.size())) {
      pages_.splice(pages_.begin(), pages_, page);
      return pages_.front().rows[row - pages_.front().first];
    }
  // Where a page was read just above, the rows from here on; just below, the
  // rows leading up to here; elsewhere (a jump) the rows around here, so that
  // the screen that starts here and the next one either way come in one read.
  int first = row - kPageRows / 2;
  for (const Page& page : pages_) {
    if (page.first + static_cast<int>(page.rows.size()) == row) first = row;
    if (page.first == row + 1) first = row - kPageRows + 1;
  }
  first = std::max(first, 0);
  const int size = std::min(kPageRows, CountRows() - first);
  std::vector<std::vector<QVariant>> rows = ReadPage(first, size);
  // Rows deleted since the count leave the end of the list empty, as the
  // rows read before a delete stay shown until the list is read again.
  rows.resize(size, std::vector<QVariant>(fields_.size()));
  // Each row is kept once: pages the new one overlaps go.
  pages_.remove_if([&](const Page& page) {
    return page.first < first + size && first < page.first + static_cast<int>(page.rows.size());
  });
  if (static_cast<int>(pages_.size()) >= kPagesKept) pages_.pop_back();
  pages_.push_front({first, std::move(rows)});
  return pages_.front().rows[row - first];
}

void Query::MarkFarRows() const {
  // From the open on, beside the count; a count that finds the list short
  // ends the walk.
  const bool wanted =
      InTotalOrder() && Paged() && CanFetchMore() && (!count_ || *count_ >= OrderMarks::FromRows());
  if (!wanted) {
    marks_.reset();
    return;
  }
  if ((marks_ && !marks_->Spent()) || PaintBreak::Now()) return;
  marks_ = OrderMarks::For(Conn(), EffectiveSql(), params_, fields_);
}

bool Query::FarRowsMarked() const {
  MarkFarRows();
  return marks_ && marks_->Hold();
}

std::vector<std::vector<QVariant>> Query::ReadPage(int first, int rows) const {
  const QString ordered = EffectiveSql();
  // In an order that leaves no ties a row's place is the order's alone, so a
  // page is read at its place: past the middle, as the first rows of the
  // order reversed (a top-N read, not a walk to it). Any other order is read
  // forward from the first row, as the set's own cursor reads it.
  const int count = CountRows();
  const bool total = InTotalOrder();
  const QString reversed =
      total && first > count / 2 ? ReversedOrder(ordered, UniqueFields()) : QString();
  // Far from both ends, from the marks of the list where they hold.
  const int steps = reversed.isEmpty() ? first : count - first - rows;
  MarkFarRows();
  if (marks_ && steps > OrderMarks::SteppedAtMost())
    if (std::optional<std::vector<std::vector<QVariant>>> page =
            marks_->ReadPage(first, rows, steps))
      return std::move(*page);
  const QString sql =
      !total ? ordered
      : reversed.isEmpty()
          ? ordered + QStringLiteral(" limit %1 offset %2").arg(rows).arg(first)
          : reversed + QStringLiteral(" limit %1 offset %2").arg(rows).arg(count - first - rows);
  sqlite3_stmt* stmt = Conn().OpenCursor(sql);
  const auto close = qScopeGuard([&] { Conn().CloseCursor(stmt); });
  Conn().Bind(stmt, params_);
  const int cols = static_cast<int>(fields_.size());
  std::vector<std::vector<QVariant>> page;
  page.reserve(rows);
  int rc = SQLITE_ROW;
  // Read forward, the rows before the page are stepped past.
  for (int r = 0; !total && r < first && (rc = sqlite3_step(stmt)) == SQLITE_ROW; ++r) {
  }
  while (rc == SQLITE_ROW && static_cast<int>(page.size()) < rows &&
         (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<QVariant> row(cols);
    for (int c = 0; c < cols; ++c) row[c] = ColumnValue(stmt, c);
    page.push_back(std::move(row));
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Conn().Failure().Naming(Undone::List);
  if (!reversed.isEmpty()) std::reverse(page.begin(), page.end());
  return page;
}

int Query::CountUpTo(int most) const { return CountUpTo(most, NoProgress()); }

int Query::CountUpTo(int most, ProgressSink& counted) const {
  if (!CanFetchMore()) return std::min(FetchedCount(), most + 1);
  // Stepped here rather than counted inside SQLite, so that the bar moves.
  Rows rows(
      Conn(),
      QStringLiteral("select 1 from (%1) limit %2").arg(CountedRows(sql_)).arg(qint64{most} + 1),
      params_);
  counted.Start(most + 1);
  int n = 0;
  // Heeded within the statement too: where few rows meet the select's
  // condition its first row may come only after years of lines.
  RunHeedingBar(
      Conn(), counted, [&n] { return n; },
      [&] {
        while (rows.Next()) counted.Step(++n);
      });
  counted.Finish();
  return std::max(n, std::min(FetchedCount(), most + 1));
}

bool Query::IsEmpty() const {
  EnsureFetched(1);
  return rows_.empty();
}

QVariant Query::ValueAt(int row, int col) const {
  const std::vector<QVariant>* values = RowPtr(row);
  return values ? (*values)[col] : QVariant();
}

// Reads on from the last row read: each read is a statement of its own,
// ended before it returns, so that a list at rest holds no read of the file
// (in the rollback journal a statement left open keeps every other program's
// write out for as long as the window is open). In an order that leaves no
// ties the rows past the last one read are sought through the order's index;
// any other list runs its statement again and steps past the rows read.
int Query::ReadRows(int count) {
  if (!CanFetchMore()) {
    more_ = false;
    return 0;
  }
  const int first = FetchedCount();
  const OrderSeek* seek = resumeAfter_.empty() ? nullptr : Seek();
  // A read that sorts or steps over every row before its own takes more
  // rows at a time as the list grows, so reading on costs few such reads.
  const int wanted = seek && !seek->Sorts() ? count : std::max(count, std::min(first, kReadOnMost));
  try {
    int read = 0;
    if (seek) {
      for (const auto& [sql, params] : seek->RowsFrom(resumeAfter_, false)) {
        read += StepRows(sql + QStringLiteral(" limit %1").arg(wanted - read), params, 0,
                         wanted - read);
        if (read >= wanted) break;
      }
    } else {
      read = StepRows(EffectiveSql(), params_, first, wanted);
    }
    ReadRowsEnd(first, read >= wanted);
  } catch (...) {
    // The rows that came stay; the next read goes on after them.
    ReadRowsEnd(first, true);
    throw;
  }
  return FetchedCount() - first;
}

int Query::StepRows(const QString& sql, const Params& params, int skip, int rows) {
  sqlite3_stmt* stmt = Conn().OpenCursor(sql);
  const auto close = qScopeGuard([&] { Conn().CloseCursor(stmt); });
  Conn().Bind(stmt, params);
  return StepRows(stmt, skip, rows);
}

int Query::StepRows(sqlite3_stmt* stmt, int skip, int rows) {
  const int cols = SelectedCount();
  int rc = SQLITE_ROW;
  for (int r = 0; r < skip && (rc = sqlite3_step(stmt)) == SQLITE_ROW; ++r) {
  }
  int read = 0;
  while (rc == SQLITE_ROW && read < rows && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<QVariant> row(fields_.size());
    for (int c = 0; c < cols; ++c) row[c] = ColumnValue(stmt, c);
    rows_.push_back(std::move(row));
    ++read;
  }
  // The rows read stay; the rest can be read again later (another
  // program's lock is said, and a later read waits for it afresh).
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Conn().Failure().Naming(Undone::List);
  return read;
}

void Query::ReadRowsEnd(int first, bool more) {
  more_ = more;
  readGeneration_ = Conn().Generation();
  if (more_ && !rows_.empty()) {
    const OrderSeek* seek = InTotalOrder() ? Seek() : nullptr;
    resumeAfter_ = seek ? seek->TermsOf(rows_.back()) : OrderSeek::Row();
  }
  if (OnCalcFields && !calcFields_.isEmpty())
    for (int r = first; r < FetchedCount(); ++r) CalcRow(r);
}

void Query::Fetch() {
  // Sorted again, an on-demand set reads its first screen alone: the database
  // keeps only those rows while it reads every row in the new order, where the
  // whole order would be sorted before the first row shows.
  // Read on demand, the rows are read in an order that leaves no ties where
  // one is found, so every place of the list is one row wherever it is read.
  ownTotal_ = onDemand_ && sortOrder_.isEmpty() ? TotalOrder(Conn(), sql_, params_, UniqueFields())
                                                : QString();
  const bool firstScreen =
      onDemand_ && ((!sortOrder_.isEmpty() && InTotalOrder()) || FirstScreenAlone());
  sqlite3_stmt* stmt =
      !onDemand_
          ? Conn().Prepare(EffectiveSql())
          : Conn().OpenCursor(firstScreen
                                  ? EffectiveSql() + QStringLiteral(" limit %1").arg(kFetchChunk)
                                  : EffectiveSql());
  // A list read on demand ends its statement after each read (ReadRows).
  const auto close = qScopeGuard([&] {
    if (onDemand_) Conn().CloseCursor(stmt);
  });
  Conn().Bind(stmt, params_);
  const int cols = sqlite3_column_count(stmt);
  QStringList tables;
  for (int c = 0; c < cols; ++c) {
    fields_ << QString::fromUtf8(sqlite3_column_name(stmt, c));
    const char* table = sqlite3_column_table_name(stmt, c);
    const char* origin = sqlite3_column_origin_name(stmt, c);
    tables << (table ? QString::fromUtf8(table) : QString());
    originColumns_ << (origin ? QString::fromUtf8(origin) : QString());
    numericDecl_.push_back(IsNumericDecl(sqlite3_column_decltype(stmt, c)));
    textDecl_.push_back(IsTextDecl(sqlite3_column_decltype(stmt, c)));
  }
  // The update table by default: the one table every writable column comes
  // from, derived on every open, so a query given another statement writes
  // to that statement's table, never to the one it read before.
  if (!updateTableChosen_) {
    QString only;
    bool single = true;
    for (const QString& t : tables) {
      if (t.isEmpty()) continue;
      if (only.isEmpty())
        only = t;
      else if (only.compare(t, Qt::CaseInsensitive) != 0)
        single = false;
    }
    updateTable_ = single ? only : QString();
    if (!single) originColumns_ = QStringList(cols, QString());
  } else {
    for (int c = 0; c < cols; ++c)
      if (tables[c].compare(updateTable_, Qt::CaseInsensitive) != 0) originColumns_[c].clear();
  }
  for (const QString& calc : calcFields_) {
    fields_ << calc;
    originColumns_ << QString();
    numericDecl_.push_back(false);
    textDecl_.push_back(false);
  }
  if (onDemand_) {
    // A full first screen: the rest comes from the whole order when needed.
    const int wanted = firstScreen ? kFetchChunk : kFirstRead;
    ReadRowsEnd(0, StepRows(stmt, 0, wanted) == wanted);
    return;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<QVariant> row(fields_.size());
    for (int c = 0; c < cols; ++c) row[c] = ColumnValue(stmt, c);
    rows_.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    const DbError failure = Conn().Failure().Naming(Undone::List);
    sqlite3_reset(stmt);
    rows_.clear();
    throw failure;
  }
  sqlite3_reset(stmt);
  if (OnCalcFields && !calcFields_.isEmpty())
    for (int r = 0; r < RecordCount(); ++r) CalcRow(r);
}

int Query::ExecSQL() {
  Close();
  return Conn().Execute(sql_, params_);
}

void Query::CalcRow(int row) {
  if (!OnCalcFields || calcFields_.isEmpty()) return;
  const int saved = current_;
  current_ = row;
  OnCalcFields(*this);
  current_ = saved;
}

void Query::First() {
  MoveTo(0);
  bof_ = true;
}

void Query::Next() {
  if (!RowPtr(current_ + 1)) {
    eof_ = true;
    return;
  }
  MoveTo(current_ + 1);
}

void Query::Prior() {
  if (current_ <= 0) {
    bof_ = true;
    return;
  }
  MoveTo(current_ - 1);
}

void Query::Last() {
  MoveTo(RecordCount() - 1);
  eof_ = true;
}

void Query::MoveTo(int row) {
  if (state_ == State::Edit || state_ == State::Insert) Post();
  row = std::max(row, 0);
  if (!RowPtr(row)) row = (Paged() && CanFetchMore() ? CountRows() : FetchedCount()) - 1;
  if (row < 0) {
    current_ = -1;
    eof_ = bof_ = true;
    return;
  }
  eof_ = bof_ = false;
  if (row != current_) {
    current_ = row;
    emit CurrentChanged(current_);
  }
}

int Query::FieldIndex(const QString& name) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool Query::IsNumericField(int col) const {
  if (col < 0 || col >= FieldCount()) return false;
  if (numericDecl_[col]) return true;
  for (const auto& row : rows_)
    if (!row[col].isNull()) return IsNumber(row[col]);
  return false;
}

int Query::RequireField(const QString& name) const {
  const int i = FieldIndex(name);
  if (i < 0) throw DbError(QStringLiteral("字段不存在: %1").arg(name));
  return i;
}

QVariant Query::Value(const QString& field) const {
  const int col = RequireField(field);
  if (state_ == State::Edit || state_ == State::Insert) return editBuffer_[col];
  const std::vector<QVariant>* values = current_ < 0 ? nullptr : RowPtr(current_);
  return values ? (*values)[col] : QVariant();
}

QVariant Query::ValueAt(int row, const QString& field) const {
  return ValueAt(row, RequireField(field));
}

QString Query::AsString(const QString& field) const {
  const QVariant v = Value(field);
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Double) return PlainNumberText(v.toDouble());
  return v.toString();
}

double Query::AsFloat(const QString& field) const {
  const QVariant v = Value(field);
  return v.isNull() ? 0.0 : v.toString().trimmed().toDouble();
}

qint64 Query::AsInteger(const QString& field) const {
  const QVariant v = Value(field);
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::Double) return static_cast<qint64>(v.toDouble());
  return v.toString().trimmed().toLongLong();
}

QDate Query::AsDate(const QString& field) const {
  return QDate::fromString(AsString(field).left(10), QStringLiteral("yyyy-MM-dd"));
}

bool Query::Locate(const QString& field, const QVariant& value, bool partial) {
  const int col = FieldIndex(field);
  if (col < 0) return false;
  const QString wanted = value.toString();
  const auto hit = [&](const QVariant& v) {
    if (IsNumber(v) && IsNumber(value)) return v.toDouble() == value.toDouble();
    const QString text = IsNumber(v) && v.typeId() == QMetaType::Double
                             ? PlainNumberText(v.toDouble())
                             : v.toString();
    return partial ? text.startsWith(wanted, Qt::CaseInsensitive)
                   : text.compare(wanted, Qt::CaseInsensitive) == 0;
  };
  for (int r = 0; r < FetchedCount(); ++r)
    if (hit(rows_[r][col])) {
      MoveTo(r);
      return true;
    }
  // A value the rows not read yet cannot hold is not looked for among them.
  if (!partial && CanFetchMore() && RowsLack(col, wanted)) return false;
  // Far down a long list the rest is looked at without being read into it.
  if (Paged() && CanFetchMore()) {
    const std::optional<int> at = FindAfterRead(
        FetchedCount(), [&](const StepRow& row) { return hit(row.Value(col)); }, NoProgress());
    if (at) {
      if (*at < 0) return false;
      MoveTo(*at);
      return true;
    }
  }
  for (int r = FetchedCount(); (EnsureFetched(r + 1), r < FetchedCount()); ++r)
    if (hit(rows_[r][col])) {
      MoveTo(r);
      return true;
    }
  return false;
}

bool Query::RowsLack(int col, const QString& wanted) const {
  // Only a text column of a table holds nothing but texts, compared by the
  // collation through the column's index; the arms of a compound select may
  // give the column other values.
  static const QRegularExpression compound(QStringLiteral("\\b(union|except|intersect)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (wanted.isEmpty() || !textDecl_[col] || compound.match(sql_).hasMatch()) return false;
  const QStringList forms = CollatedForms(wanted, kLocateForms);
  if (forms.isEmpty()) return false;
  Params params = params_;
  QStringList names;
  for (int i = 0; i < forms.size(); ++i) {
    names << QStringLiteral(":zvlocate%1").arg(i);
    params.emplace_back(QStringLiteral("zvlocate%1").arg(i), forms[i]);
  }
  return Conn()
      .Scalar(QStringLiteral("select 1 from (%1) where %2 collate gbk_nocase in (%3) limit 1")
                  .arg(EffectiveSql(), QuotedName(fields_[col]), names.join(QLatin1Char(','))),
              params)
      .isNull();
}

void Query::SetUpdateTable(const QString& table, const QString& key) {
  updateTable_ = table;
  updateTableChosen_ = !table.isEmpty();
  keyColumn_ = key;
}

void Query::AddCalcField(const QString& name) {
  if (!calcFields_.contains(name, Qt::CaseInsensitive)) calcFields_ << name;
}

void Query::Edit() {
  if (!Active()) throw DbError(QStringLiteral("数据集未打开"));
  if (state_ != State::Browse) return;
  if (current_ < 0) {
    Append();
    return;
  }
  editBuffer_ = *RowPtr(current_);
  editOriginal_ = editBuffer_;
  state_ = State::Edit;
}

void Query::Append() {
  if (!Active()) throw DbError(QStringLiteral("数据集未打开"));
  if (state_ != State::Browse) Post();
  EnsureFetched(std::numeric_limits<int>::max());  // the new row goes after every row
  editBuffer_.assign(fields_.size(), QVariant());
  editOriginal_ = editBuffer_;
  state_ = State::Insert;
}

void Query::SetValue(const QString& field, const QVariant& value) {
  const int col = RequireField(field);
  // Calculated fields are set on the row itself, also while the rows are
  // being fetched (the query is not browsing yet then).
  if (state_ != State::Edit && state_ != State::Insert && current_ >= 0 &&
      calcFields_.contains(fields_[col], Qt::CaseInsensitive)) {
    rows_[current_][col] = value;
    return;
  }
  if (state_ == State::Browse) Edit();
  if (state_ != State::Edit && state_ != State::Insert)
    throw DbError(QStringLiteral("数据集不在编辑状态"));
  editBuffer_[col] = Connection::StorageValue(value);
}

void Query::Cancel() {
  if (state_ == State::Edit || state_ == State::Insert) state_ = State::Browse;
  editBuffer_.clear();
}

void Query::Post() {
  if (state_ != State::Edit && state_ != State::Insert) return;
  if (BeforePost) BeforePost(*this);
  WriteBack();
}

void Query::WriteBack() {
  if (updateTable_.isEmpty()) throw DbError(QStringLiteral("数据集不能修改"));
  const int keyCol = FieldIndex(keyColumn_);
  QStringList columns;
  Params params;
  for (int c = 0; c < fields_.size(); ++c) {
    if (c == keyCol) continue;
    if (state_ == State::Edit && editBuffer_[c] == editOriginal_[c] &&
        editBuffer_[c].isNull() == editOriginal_[c].isNull())
      continue;
    if (state_ == State::Insert && editBuffer_[c].isNull()) continue;  // let defaults apply
    if (originColumns_[c].isEmpty()) {
      if (calcFields_.contains(fields_[c], Qt::CaseInsensitive)) continue;
      // A value typed into a column of another table (or an expression) would
      // be shown and then lost: the write is refused whole.
      throw DbError(
          QStringLiteral("数据集不能修改字段 %1（不在表 %2 中）").arg(fields_[c], updateTable_));
    }
    columns << originColumns_[c];
    params.emplace_back(QStringLiteral("p%1").arg(c), editBuffer_[c]);
  }
  Connection& conn = Conn();
  if (state_ == State::Edit) {
    if (keyCol < 0) throw DbError(QStringLiteral("数据集没有键字段 %1").arg(keyColumn_));
    std::vector<QVariant>& row = *MutableRow(current_);
    const QVariant key = row[keyCol];
    if (!columns.isEmpty()) {
      QStringList sets;
      for (int i = 0; i < columns.size(); ++i) sets << columns[i] + "=:" + params[i].first;
      params.emplace_back(QStringLiteral("zvkey"), key);
      conn.Execute(QStringLiteral("update %1 set %2 where %3=:zvkey")
                       .arg(updateTable_, sets.join(','), keyColumn_),
                   params);
    }
    row = editBuffer_;
    state_ = State::Browse;
    editBuffer_.clear();
    CalcRow(current_);
    emit RowUpdated(current_);
    return;
  }
  // Insert: the new row goes to the end, read back with its defaults and key.
  QStringList names;
  for (const auto& p : params) names << ':' + p.first;
  const QString sql = columns.isEmpty()
                          ? QStringLiteral("insert into %1 default values").arg(updateTable_)
                          : QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(updateTable_, columns.join(','), names.join(','));
  conn.Execute(sql, params);
  const qint64 rowid = conn.LastInsertId();
  rows_.push_back(editBuffer_);
  state_ = State::Browse;
  editBuffer_.clear();
  current_ = FetchedCount() - 1;
  if (count_) count_ = FetchedCount();
  eof_ = bof_ = false;
  ReloadRow(current_, rowid);
  CalcRow(current_);
  emit DataReset();
  emit CurrentChanged(current_);
}

void Query::ReloadRow(int row, const QVariant& rowid) {
  QStringList cols;
  std::vector<int> at;
  for (int c = 0; c < fields_.size(); ++c) {
    if (originColumns_[c].isEmpty()) continue;
    cols << originColumns_[c];
    at.push_back(c);
  }
  if (cols.isEmpty()) return;
  sqlite3_stmt* stmt = Conn().Prepare(
      QStringLiteral("select %1 from %2 where rowid=:id").arg(cols.join(','), updateTable_));
  Conn().Bind(stmt, {{QStringLiteral("id"), rowid}});
  if (sqlite3_step(stmt) == SQLITE_ROW)
    for (size_t i = 0; i < at.size(); ++i)
      rows_[row][at[i]] = ColumnValue(stmt, static_cast<int>(i));
  sqlite3_reset(stmt);
}

void Query::Delete() {
  if (state_ == State::Insert) {
    Cancel();
    return;
  }
  Cancel();
  if (current_ < 0) return;
  if (updateTable_.isEmpty()) throw DbError(QStringLiteral("数据集不能修改"));
  const int keyCol = RequireField(keyColumn_);
  Conn().Execute(QStringLiteral("delete from %1 where %2=:k").arg(updateTable_, keyColumn_),
                 {{QStringLiteral("k"), (*RowPtr(current_))[keyCol]}});
  // The rows after it move up a place: far pages are read again.
  pages_.clear();
  if (count_) --*count_;
  if (current_ < FetchedCount()) rows_.erase(rows_.begin() + current_);
  if (!RowPtr(current_)) current_ = (Paged() && CanFetchMore() ? CountRows() : FetchedCount()) - 1;
  eof_ = current_ < 0;
  bof_ = current_ < 0;
  emit DataReset();
  emit CurrentChanged(current_);
}

// Runs the select again under the new order; false when a key is a
// calculated field, which only the buffered rows hold.
bool Query::SortInQuery(const std::vector<SortKey>& keys) {
  QStringList order;
  for (const SortKey& k : keys) {
    if (calcFields_.contains(fields_[k.col], Qt::CaseInsensitive)) return false;
    order << QuotedName(fields_[k.col]) +
                 (k.ascending ? QStringLiteral(" asc") : QStringLiteral(" desc"));
  }
  const int keyCol = FieldIndex(keyColumn_);
  const QVariant key = keyCol >= 0 && current_ >= 0 ? ValueAt(current_, keyCol) : QVariant();
  sortOrder_ = order.join(QLatin1Char(','));
  QStringList tie;
  for (const QString& field : tieFields_) tie << QuotedName(field);
  if (tie.isEmpty() && keyCol >= 0) tie << QuotedName(fields_[keyCol]);
  sortTie_ = tie.join(QLatin1Char(','));
  OpenRows(true);
  for (int r = 0; !key.isNull() && r < FetchedCount(); ++r)
    if (rows_[r][keyCol] == key) {
      MoveTo(r);
      break;
    }
  return true;
}

void Query::SetAllRows(const QString& field, const QVariant& value) {
  if (!Active()) throw DbError(QStringLiteral("数据集未打开"));
  if (state_ != State::Browse) Post();
  const int col = RequireField(field);
  const int keyCol = FieldIndex(keyColumn_);
  if (updateTable_.isEmpty() || originColumns_[col].isEmpty() || keyCol < 0)
    throw DbError(QStringLiteral("数据集不能修改"));
  Params params = params_;
  params.emplace_back(QStringLiteral("zvvalue"), value);
  Conn().Execute(
      QStringLiteral("update %1 set %2= :zvvalue where %3 in (select %4 from (%5))")
          .arg(updateTable_, originColumns_[col], keyColumn_, QuotedName(fields_[keyCol]), sql_),
      params);
  const int keep = current_;
  OpenRows();
  if (keep >= 0 && !rows_.empty()) MoveTo(keep);
}

void Query::SetReadValue(int row, const QString& field, const QVariant& value) {
  const int col = RequireField(field);
  // A row of a far page kept; the others are read with the value.
  std::vector<QVariant>* values = nullptr;
  if (row >= 0 && row < FetchedCount()) values = &rows_[row];
  for (Page& page : pages_)
    if (row >= page.first && row < page.first + static_cast<int>(page.rows.size()))
      values = &page.rows[row - page.first];
  if (!values) return;
  (*values)[col] = Connection::StorageValue(value);
  CalcRow(row);
  emit RowUpdated(row);
}

void Query::SortBy(int col, bool ascending) { SortBy(std::vector<SortKey>{{col, ascending}}); }

void Query::SortBy(const std::vector<SortKey>& keys) {
  for (const SortKey& k : keys)
    if (k.col < 0 || k.col >= FieldCount()) return;
  if (keys.empty()) return;
  if (state_ != State::Browse) Post();
  if (onDemand_ && SortInQuery(keys)) return;
  // Sort positions, not copies, so the cursor follows its own row even
  // when another row holds the same values.
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (const SortKey& k : keys) {
      const int c = CompareValues(rows_[a][k.col], rows_[b][k.col]);
      if (c != 0) return k.ascending ? c < 0 : c > 0;
    }
    return false;
  });
  std::vector<std::vector<QVariant>> sorted;
  sorted.reserve(rows_.size());
  int now = -1;
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    if (order[i] == current_) now = i;
    sorted.push_back(std::move(rows_[order[i]]));
  }
  rows_ = std::move(sorted);
  sortedInMemory_ = true;
  current_ = now;
  emit DataReset();
  emit CurrentChanged(current_);
}
