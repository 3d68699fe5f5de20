#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/db/PaintBreak.h"
#include "platform/db/Progress.h"
#include "platform/db/ReadsGiveWay.h"
#include "platform/text/AmountInWords.h"
#include "platform/text/Gbk.h"
#include "platform/text/NumberText.h"

namespace {

// Ordering key of one character: ASCII folded to lower case, other
// characters by their GBK code (pinyin order for common Chinese
// characters), characters outside GBK after all of them.
uint32_t CollationKey(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  if (cp < 0x10000) {
    const uint16_t code = gbk::Code(static_cast<char16_t>(cp));
    if (code != 0) return code;
  }
  return 0x10000 + cp;
}

char32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0 && p < end) cp = (cp << 6) | (*p++ & 0x3F);
  return cp;
}

// The program's text collation (kTextCollation): case-insensitive for ASCII
// (as the system's statements expect) and GBK order for Chinese names.
int GbkNoCaseCompare(void*, int lenA, const void* a, int lenB, const void* b) {
  auto pa = static_cast<const unsigned char*>(a);
  auto pb = static_cast<const unsigned char*>(b);
  const unsigned char* endA = pa + lenA;
  const unsigned char* endB = pb + lenB;
  while (pa < endA && pb < endB) {
    const uint32_t ka = CollationKey(NextCodePoint(pa, endA));
    const uint32_t kb = CollationKey(NextCodePoint(pb, endB));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  if (pa < endA) return 1;
  if (pb < endB) return -1;
  return 0;
}

QString TextArg(sqlite3_value* v) {
  auto text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return text ? QString::fromUtf8(text, sqlite3_value_bytes(v)) : QString();
}

void ResultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// len(text): characters of a text, null for null (the Jet function).
void LenFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, static_cast<int>(TextArg(argv[0]).size()));
}

// mid(text, start[, count]): 1-based substring (the Jet function).
void MidFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const QString s = TextArg(argv[0]);
  const int start = qMax(1, sqlite3_value_int(argv[1]));
  const int count = argc > 2 ? sqlite3_value_int(argv[2]) : -1;
  ResultText(ctx, s.mid(start - 1, count));
}

// val(text): the leading number of a text, 0 when none (the Jet function).
void ValFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const QString s = TextArg(argv[0]).trimmed();
  int n = 0;
  while (n < s.size() &&
         (s[n].isDigit() || s[n] == '.' || (n == 0 && (s[n] == '-' || s[n] == '+'))))
    ++n;
  sqlite3_result_double(ctx, s.left(n).toDouble());
}

void UcaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  ResultText(ctx, TextArg(argv[0]).toUpper());
}

void LcaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  ResultText(ctx, TextArg(argv[0]).toLower());
}

// A call site keeps the last text it tested with its outcome, beside its
// pattern (SQLite drops it when the pattern changes): the summaries and lists
// test one pattern on runs of equal texts, a goods item's lines in their
// index order, where a repeated text costs a compare instead of a match.
struct LastLike {
  std::string text;
  int matched = 0;
};

int StrLike(const char* pattern, int patternBytes, const char* text, int textBytes,
            unsigned int escape) {
  // A NUL inside a text would end it early: "%" + NUL + "x" + "%" would be
  // read as "%" and match every row. Both sides keep every character instead,
  // a NUL standing for itself as a byte that valid UTF-8 never holds.
  if (std::strlen(pattern) != static_cast<size_t>(patternBytes) ||
      std::strlen(text) != static_cast<size_t>(textBytes)) {
    std::string p(pattern, static_cast<size_t>(patternBytes)),
        t(text, static_cast<size_t>(textBytes));
    std::replace(p.begin(), p.end(), '\0', '\xFF');
    std::replace(t.begin(), t.end(), '\0', '\xFF');
    return sqlite3_strlike(p.c_str(), t.c_str(), escape) == 0;
  }
  return sqlite3_strlike(pattern, text, escape) == 0;
}

// like(pattern, text[, escape]): SQLite's own LIKE (ASCII case-insensitive).
// Registered as an ordinary function so that SQLite never turns a LIKE into
// an index range: the range bounds assume the built-in NOCASE byte order,
// while the program's collation orders Chinese by GBK, so a prefix such as
// "张%" on an indexed column would lose its rows.
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  auto text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  unsigned int escape = 0;
  if (argc == 3) {
    const QString e = TextArg(argv[2]);
    if (e.size() != 1)
      return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
    escape = e.at(0).unicode();
  }
  if (!pattern || !text) return sqlite3_result_null(ctx);
  const int patternBytes = sqlite3_value_bytes(argv[0]), textBytes = sqlite3_value_bytes(argv[1]);
  const std::string_view textView(text, static_cast<size_t>(textBytes));
  // The escape may change from row to row: only a two-argument like() keeps its last text.
  auto* last = argc == 2 ? static_cast<LastLike*>(sqlite3_get_auxdata(ctx, 0)) : nullptr;
  if (last && last->text == textView) return sqlite3_result_int(ctx, last->matched);
  const int matched = StrLike(pattern, patternBytes, text, textBytes, escape);
  sqlite3_result_int(ctx, matched);
  if (argc != 2) return;
  if (last) {
    last->text.assign(textView);
    last->matched = matched;
    return;
  }
  // Handed over last: SQLite may free it at once when the pattern is not a constant.
  sqlite3_set_auxdata(ctx, 0, new LastLike{std::string(textView), matched},
                      [](void* p) { delete static_cast<LastLike*>(p); });
}

// exact_number(x): x itself, or an error when x is a number no longer shown
// exactly (see IsExactNumber): a write that would store it fails whole.
void ExactNumberFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) &&
      !IsExactNumber(sqlite3_value_double(argv[0])))
    return sqlite3_result_error(ctx, NotExactNumberText().toUtf8().constData(), -1);
  sqlite3_result_value(ctx, argv[0]);
}

// round_to_decimals(x, d): RoundToDecimals (ties to even), so a statement
// rounds exactly as the program does; null stays null.
void RoundToDecimalsFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx,
                        RoundToDecimals(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

// A value as the program reads a field as a number (Query::AsFloat): null
// and a text that is no number give 0.
double NumberArg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default:
      return TextArg(v).trimmed().toDouble();
  }
}

// plain_number_text(x), fixed_two_text(x), amount_in_words(x): the program's
// number texts, so a statement filling print buffers writes what the program
// writes row by row.
void PlainNumberTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  ResultText(ctx, PlainNumberText(NumberArg(argv[0])));
}

void FixedTwoTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  ResultText(ctx, FixedTwoText(NumberArg(argv[0])));
}

void AmountInWordsFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  ResultText(ctx, AmountInWords(NumberArg(argv[0])));
}

// sum() as SQLite's own, but adding reals with Neumaier's compensation (as
// later SQLite versions do), so a total over years of amounts carries no
// floating-point tail ("65834324.1499999"). Integers alone stay an exact
// integer sum; no value at all gives NULL; an integer overflow is an error.
struct SumState {
  bool any;
  bool real;
  bool overflow;
  sqlite3_int64 integer;
  double sum;
  double compensation;
};

void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int type = sqlite3_value_numeric_type(argv[0]);
  if (type == SQLITE_NULL) return;
  auto* state = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
  if (!state) return;
  state->any = true;
  if (type == SQLITE_INTEGER && !state->real) {
    if (__builtin_add_overflow(state->integer, sqlite3_value_int64(argv[0]), &state->integer))
      state->overflow = true;
    return;
  }
  if (!state->real) {
    state->real = true;
    state->sum = static_cast<double>(state->integer);
  }
  const double value = sqlite3_value_double(argv[0]);
  const double next = state->sum + value;
  state->compensation += std::fabs(state->sum) >= std::fabs(value) ? (state->sum - next) + value
                                                                   : (value - next) + state->sum;
  state->sum = next;
}

void SumFinal(sqlite3_context* ctx) {
  auto* state = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
  if (!state || !state->any) {
    sqlite3_result_null(ctx);
  } else if (state->real) {
    sqlite3_result_double(ctx, state->sum + state->compensation);
  } else if (state->overflow) {
    sqlite3_result_error(ctx, "integer overflow", -1);
  } else {
    sqlite3_result_int64(ctx, state->integer);
  }
}

}  // namespace

QVariant ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return static_cast<qlonglong>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, column);
    case SQLITE_NULL:
      return {};
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                               sqlite3_column_bytes(stmt, column));
  }
}

int CollateText(const QString& a, const QString& b) { return CollateUtf8(a.toUtf8(), b.toUtf8()); }

int CollateUtf8(QByteArrayView a, QByteArrayView b) {
  return GbkNoCaseCompare(nullptr, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()),
                          b.data());
}

QString EqualityKey(const QString& text) {
  // Only ASCII folds; every other character has a key of its own.
  QString key = text;
  for (QChar& c : key)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  return key;
}

QString PrefixEnd(const QString& prefix) {
  // The last code point orders after every character (see CollationKey).
  return prefix + QString::fromUcs4(U"\U0010FFFF");
}

QString LockedText(const QString& undone, const QString& again) {
  return QStringLiteral("数据库正被另一个程序使用，") + undone +
         QStringLiteral("等另一个程序放开数据库后，") + again;
}

QString LockedText(Undone undone, const QString& caption) {
  switch (undone) {
    case Undone::Save:
      return LockedText(QStringLiteral("这次保存没有完成，什么也没有存入。"),
                        QStringLiteral("可以再保存一次。"));
    case Undone::List:
      return LockedText(QStringLiteral("列表没有读出，窗口里的内容不是数据库里的。"),
                        QStringLiteral("请再查询一次。"));
    case Undone::Figures:
      return LockedText(QStringLiteral("合计数字没有读出。"), QStringLiteral("请再查询一次。"));
    case Undone::Categories:
      return LockedText(QStringLiteral("类别没有读出。"), QStringLiteral("请重新打开窗口。"));
    case Undone::Choices:
      return LockedText(QStringLiteral("下拉选项没有读出。"), QStringLiteral("请重新打开窗口。"));
    case Undone::Preview:
      return LockedText(QStringLiteral("这次打印预览没有完成，没有打开预览。"),
                        QStringLiteral("可以再预览一次。"));
    case Undone::Print:
      return LockedText(QStringLiteral("这次打印没有完成，什么也没有打印。"),
                        QStringLiteral("可以再打印一次。"));
    case Undone::Delete:
      return LockedText(QStringLiteral("这次删除没有完成，什么也没有删除。"),
                        QStringLiteral("可以再删除一次。"));
    case Undone::StatusChange:
      return LockedText(QStringLiteral("这次变更状态没有完成，单据的状态都没有改变。"),
                        QStringLiteral("可以再变更一次。"));
    case Undone::Restore:
      // The restore cannot wait for the other program: it must be closed first.
      return QStringLiteral("数据库正被另一个程序使用，") +
             QStringLiteral("这次恢复没有完成，数据库没有任何改变。请先关闭另一个程序，") +
             QStringLiteral("再恢复一次。");
    case Undone::Build:
      return LockedText(QStringLiteral("这次统计没有完成，统计结果还是上一次的。"),
                        QStringLiteral("可以再统计一次。"));
    case Undone::Tick:
      return LockedText(QStringLiteral("这次钩选没有存入，列表显示的是数据库里的钩选。"),
                        QStringLiteral("可以再钩选一次。"));
    case Undone::Open:
      return LockedText(QStringLiteral("单据没有打开，什么也没有改变。"),
                        QStringLiteral("可以再打开一次。"));
    case Undone::Lines:
      return LockedText(QStringLiteral("明细没有读出，窗口里的内容不是数据库里的。"),
                        QStringLiteral("请再读一次。"));
    case Undone::Entry:
      return LockedText(QStringLiteral("这次输入没有存入，表格里显示的是数据库里的内容。"),
                        QStringLiteral("可以再输入一次。"));
    case Undone::Search:
      return LockedText(QStringLiteral("这次查找没有完成，什么也没有改变。"),
                        QStringLiteral("可以再查找一次。"));
    case Undone::Export:
      return LockedText(QStringLiteral("这次导出没有完成，没有写出文件。"),
                        QStringLiteral("可以再导出一次。"));
    case Undone::Backup:
      return LockedText(QStringLiteral("这次备份没有完成，备份路径里的文件没有改变。"),
                        QStringLiteral("可以再备份一次。"));
    case Undone::Click:
      return LockedText(QStringLiteral("这次“%1”没有完成，什么也没有改变。").arg(caption),
                        QStringLiteral("可以再点一次“%1”。").arg(caption));
    case Undone::Read:
      break;
  }
  return LockedText(QStringLiteral("数据没有读出，这次操作没有完成。"),
                    QStringLiteral("请再试一次。"));
}

QString UnreadNames(const std::vector<Undone>& unread) {
  QStringList names;
  for (const Undone u : unread) {
    const QString name = u == Undone::List         ? QStringLiteral("列表")
                         : u == Undone::Figures    ? QStringLiteral("合计数字")
                         : u == Undone::Categories ? QStringLiteral("类别")
                         : u == Undone::Choices    ? QStringLiteral("下拉选项")
                         : u == Undone::Lines      ? QStringLiteral("明细")
                         : u == Undone::Preview    ? QStringLiteral("预览")
                                                   : QStringLiteral("数据");
    if (!names.contains(name)) names << name;
  }
  if (names.size() < 2) return names.value(0);
  const QString last = names.takeLast();
  return names.join(QStringLiteral("、")) + QStringLiteral("和") + last;
}

QString LockedReadsText(const std::vector<Undone>& unread, const QString& readAgain) {
  return LockedText(
      QStringLiteral("%1没有读出，窗口里的内容不是数据库里的。").arg(UnreadNames(unread)),
      QStringLiteral("%1再读一次。").arg(readAgain));
}

QString ShownText(const std::exception& e) {
  if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->Shown();
  return QString::fromUtf8(e.what());
}

namespace {
thread_local UserAction::Budget* liveAction = nullptr;
thread_local const ActionNamed* namedAction = nullptr;
}  // namespace

ActionNamed::ActionNamed(Undone action) : action_(action), outer_(namedAction) {
  namedAction = this;
}

ActionNamed::ActionNamed(const QString& caption)
    : action_(Undone::Click), caption_(caption), outer_(namedAction) {
  namedAction = this;
}

ActionNamed::~ActionNamed() { namedAction = outer_; }

const ActionNamed* ActionNamed::Current() { return namedAction; }

UserAction::UserAction() {
  QThread* thread = QThread::currentThread();
  const int level = thread ? thread->loopLevel() : 0;
  if (liveAction && liveAction->loopLevel == level) return;
  own_.loopLevel = level;
  own_.outer = liveAction;
  liveAction = &own_;
  owns_ = true;
}

UserAction::~UserAction() {
  if (owns_) liveAction = own_.outer;
}

UserAction::Budget* UserAction::Current() { return liveAction; }

std::function<void()> Connection::OnWaitForOthers;
std::function<void()> Connection::WhileWaiting;
std::function<void(const std::function<void()>&)> Connection::RunRollback;

namespace {
thread_local bool waitingForOthers = false;
}  // namespace

bool Connection::WaitsForOthersNow() { return waitingForOthers; }

Connection::StepWatch::StepWatch(Connection& conn, std::function<bool()> watch)
    : conn_(conn), watch_(std::move(watch)), outer_(std::exchange(conn.watch_, this)) {}

Connection::StepWatch::~StepWatch() { conn_.watch_ = outer_; }

int Connection::OnSteps(void* self) {
  auto& conn = *static_cast<Connection*>(self);
  for (StepWatch* w = conn.watch_; w; w = w->outer_)
    if (w->watch_()) return 1;
  if (WhileWaiting) WhileWaiting();
  return 0;
}

void Connection::RefuseInPaintBreak() const {
  if (PaintBreak::Now()) throw DbError(QStringLiteral("窗口正在重绘，暂不能读取数据"));
}

// A write of the program, while it lives: reads of ours wait for its end.
class Connection::Writing {
 public:
  explicit Writing(Connection& conn) : reads_(*conn.reads_) { reads_.WriteBegins(); }
  ~Writing() { reads_.WriteEnds(); }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

 private:
  ReadsGiveWay& reads_;
};

Connection::Connection() : reads_(std::make_shared<ReadsGiveWay>()) {}

Connection::~Connection() { Close(); }

void Connection::Open(const QString& path) {
  Close();
  if (!QFileInfo(path).isFile()) throw DbError(QStringLiteral("数据库文件不存在: %1").arg(path));
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close(db);
    throw DbError(message);
  }
  db_ = db;
  path_ = path;
  // The open waits for other programs once: its statements share one limit.
  opening_ = true;
  busyOthers_ = {};
  try {
    Configure();
    Scalar(QStringLiteral("select count(*) from sqlite_master"));  // fails on a non-database file
  } catch (...) {
    opening_ = false;
    Close();
    throw;
  }
  opening_ = false;
}

void Connection::Create(const QString& path) {
  Close();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    throw DbError(QStringLiteral("无法创建数据库: %1").arg(path));
  }
  db_ = db;
  path_ = path;
  try {
    Configure();
  } catch (...) {
    Close();
    throw;
  }
}

// A lock held by a read of ours is taken from it at once (the read is made
// again after the write); only the time spent behind other programs' locks
// counts toward the busy limit. An open and a transaction wait once: every
// lock they meet draws on the same limit, as does each statement of its own;
// within a user action everything draws on the action's one limit.
namespace {

std::atomic_int busyLimitMs = 5000;

}  // namespace

int Connection::BusyLimitMs() { return busyLimitMs; }

void Connection::SetBusyLimitMs(int ms) { busyLimitMs = ms; }

int Connection::OnBusy(void* self, int tries) {
  constexpr auto kPause = std::chrono::milliseconds(5);
  auto& conn = *static_cast<Connection*>(self);
  UserAction::Budget* action = UserAction::Current();
  auto& waited = action ? action->waited : conn.busyOthers_;
  const auto now = std::chrono::steady_clock::now();
  if (tries == 0) {
    if (!action && !conn.opening_ && conn.depth_ == 0) conn.busyOthers_ = {};
  } else if (!conn.busyBehindOurs_) {
    waited += now - conn.busySince_;
  }
  if (waited >= std::chrono::milliseconds(BusyLimitMs())) return 0;
  conn.busySince_ = now;
  // A read of this connection that meets another program's lock stops no read of ours.
  conn.busyBehindOurs_ = conn.reads_->Writing() && conn.reads_->MakeWay();
  if (conn.busyBehindOurs_) {
    conn.reads_->WaitForReads(std::chrono::milliseconds(1));
  } else {
    if (OnWaitForOthers) OnWaitForOthers();
    if (WhileWaiting) {
      waitingForOthers = true;
      WhileWaiting();
      waitingForOthers = false;
    }
    std::this_thread::sleep_for(kPause);
  }
  return 1;
}

void Connection::Configure() {
  sqlite3_busy_handler(db_, &Connection::OnBusy, this);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_create_collation(db_, kTextCollation, SQLITE_UTF8, nullptr, GbkNoCaseCompare);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db_, "len", 1, flags, nullptr, LenFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "mid", 2, flags, nullptr, MidFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "mid", 3, flags, nullptr, MidFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "val", 1, flags, nullptr, ValFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "ucase", 1, flags, nullptr, UcaseFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "lcase", 1, flags, nullptr, LcaseFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
  sqlite3_create_function(db_, "exact_number", 1, flags, nullptr, ExactNumberFunction, nullptr,
                          nullptr);
  sqlite3_create_function(db_, "round_to_decimals", 2, flags, nullptr, RoundToDecimalsFunction,
                          nullptr, nullptr);
  sqlite3_create_function(db_, "sum", 1, flags, nullptr, nullptr, SumStep, SumFinal);
  sqlite3_create_function(db_, "plain_number_text", 1, flags, nullptr, PlainNumberTextFunction,
                          nullptr, nullptr);
  sqlite3_create_function(db_, "fixed_two_text", 1, flags, nullptr, FixedTwoTextFunction, nullptr,
                          nullptr);
  sqlite3_create_function(db_, "amount_in_words", 1, flags, nullptr, AmountInWordsFunction, nullptr,
                          nullptr);
  sqlite3_progress_handler(db_, kStepsPerWatch, &Connection::OnSteps, this);
  // Before the first statement, which may already wait for a lock.
  if (OnOpened) OnOpened(db_);
  // A commit in rollback-journal mode ends by deleting the journal; EXTRA also
  // syncs the folder then, so a power cut right after "保存成功" cannot bring
  // the journal back and roll the save back at the next start. The pragma
  // reads the schema: behind another program's lock it fails the open.
  if (sqlite3_exec(db_, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw Failure();
}

void Connection::ClearCache() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  cache_.clear();
}

void Connection::Close() {
  if (!db_) return;
  ClearCache();
  for (sqlite3_stmt* cursor : cursors_) sqlite3_finalize(cursor);
  cursors_.clear();
  ++generation_;
  if (depth_ > 0) RollBackWhole();
  depth_ = 0;
  lost_ = false;
  if (OnClosing) OnClosing();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
}

void Connection::RestoreFrom(const QString& path) { RestoreFrom(path, NoProgress()); }

void Connection::RestoreFrom(const QString& path, ProgressSink& pagesCopied) {
  if (!db_) throw DbError(QStringLiteral("数据库未连接"));
  if (depth_ > 0) throw DbError(QStringLiteral("事务未结束，不能恢复数据"));
  const Writing writing(*this);
  ClearCache();  // a statement of ours left open would hold a read on the database
  sqlite3* source = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &source, SQLITE_OPEN_READONLY,
                      nullptr) != SQLITE_OK) {
    const QString message = source ? QString::fromUtf8(sqlite3_errmsg(source)) : path;
    sqlite3_close(source);
    throw DbError(message);
  }
  sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
  int rc = backup ? SQLITE_OK : sqlite3_errcode(db_);
  // The pages go over in parts so the run can tell how far it got; the write
  // transaction stays open from the first part to the last, and a backup
  // finished early (a failure, a throwing sink) rolls it back.
  const auto finish = qScopeGuard([&] {
    if (backup) sqlite3_backup_finish(backup);
    sqlite3_close(source);
  });
  if (backup) rc = StepBackup(backup, pagesCopied);
  if (backup) {
    const int finished = sqlite3_backup_finish(backup);
    backup = nullptr;
    if (rc == SQLITE_DONE && finished != SQLITE_OK) rc = finished;
  }
  if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
    throw DbError(QStringLiteral("数据库正被另一个程序使用"), Undone::Restore);
  if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
  ++generation_;
}

int StepBackup(sqlite3_backup* backup, ProgressSink& pages) {
  constexpr int kPagesPerStep = 4096;
  int rc = SQLITE_OK;
  bool started = false;
  while (rc == SQLITE_OK) {
    rc = sqlite3_backup_step(backup, kPagesPerStep);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) return rc;
    const int total = sqlite3_backup_pagecount(backup);
    if (!started) pages.Start(total);
    started = true;
    pages.Step(total - sqlite3_backup_remaining(backup));
  }
  pages.Finish();
  return rc;
}

QString Connection::LastError() const {
  return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("数据库未连接");
}

DbError Connection::PrepareFailure(const QString& sql) const {
  // Reading the schema may meet another program's lock; any other failure names the statement.
  const DbError failure = Failure();
  return failure.Locked() ? failure : DbError(LastError() + QStringLiteral("\n") + sql);
}

QString WriteFailureCause(int code) {
  if (code == SQLITE_READONLY_DIRECTORY)
    return QStringLiteral("数据库所在的文件夹不能写入（只读，或没有写入的权限）");
  // A read of the file that failed is no cause a write could name.
  if (code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ) return {};
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:  // the journal beside the file could not be made
      return WriteFailureCause(SQLITE_READONLY_DIRECTORY);
    case SQLITE_READONLY:
      return QStringLiteral("数据库文件是只读的，或没有写入的权限");
    case SQLITE_FULL:
      return QStringLiteral("数据库所在的磁盘已满");
    case SQLITE_IOERR:
      return QStringLiteral("写入磁盘时出错");
    default:
      return {};
  }
}

DbError Connection::Failure(bool writing) const {
  if (!db_) return DbError(LastError());
  const int code = sqlite3_extended_errcode(db_);
  // A file it cannot write is said in the program's words.
  if (const QString cause = WriteFailureCause(code); !cause.isEmpty())
    return DbError(cause + QStringLiteral("，什么也没有写入。"));
  if ((code & 0xFF) != SQLITE_BUSY) return DbError(LastError());
  return DbError::LockedIn(LastError(), writing || depth_ > 0 ? Undone::Save : Undone::Read);
}

sqlite3_stmt* Connection::Prepare(const QString& sql) {
  if (!db_) throw DbError(QStringLiteral("数据库未连接"));
  RefuseInPaintBreak();
  RefuseInLostTransaction();
  if (OnPrepare) OnPrepare(sql);
  auto it = cache_.find(sql);
  if (it != cache_.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* stmt = Compile(sql);
  if (cache_.size() > 400) ClearCache();
  cache_[sql] = stmt;
  return stmt;
}

sqlite3_stmt* Connection::Compile(const QString& sql) {
  sqlite3_stmt* stmt = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  if (sqlite3_prepare_v2(db_, utf8.constData(), utf8.size(), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    throw PrepareFailure(sql);
  }
  // A text of blanks or comments alone compiles to no statement at all.
  if (!stmt) throw DbError(QStringLiteral("没有要执行的语句：“%1”").arg(sql));
  return stmt;
}

sqlite3_stmt* Connection::OpenCursor(const QString& sql) {
  if (!db_) throw DbError(QStringLiteral("数据库未连接"));
  RefuseInPaintBreak();
  RefuseInLostTransaction();
  if (OnPrepare) OnPrepare(sql);
  sqlite3_stmt* stmt = Compile(sql);
  cursors_.insert(stmt);
  return stmt;
}

void Connection::CloseCursor(sqlite3_stmt* cursor) {
  if (cursors_.erase(cursor) != 0) sqlite3_finalize(cursor);
}

QVariant Connection::StorageValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
      return value.toBool() ? 1 : 0;
    default:
      return value;
  }
}

void Connection::Bind(sqlite3_stmt* stmt, const Params& params) {
  for (const auto& [name, raw] : params) {
    const QByteArray key = (name.startsWith(':') ? name : QStringLiteral(":") + name).toUtf8();
    const int index = sqlite3_bind_parameter_index(stmt, key.constData());
    if (index == 0) continue;  // a parameter the statement does not use
    const QVariant value = StorageValue(raw);
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
      rc = sqlite3_bind_null(stmt, index);
    } else {
      switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
          rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          rc = sqlite3_bind_double(stmt, index, value.toDouble());
          break;
        default: {
          const QByteArray utf8 = value.toString().toUtf8();
          rc = sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        }
      }
    }
    if (rc != SQLITE_OK) throw DbError(LastError());
  }
}

int Connection::Execute(const QString& sql, const Params& params) {
  const Writing writing(*this);
  sqlite3_stmt* stmt = Prepare(sql);
  Bind(stmt, params);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    const DbError failure = Failure(true);
    sqlite3_reset(stmt);
    NoteTransactionEnded();
    throw failure;
  }
  sqlite3_reset(stmt);
  return sqlite3_changes(db_);
}

int Connection::ExecuteWhereAny(const QString& any, const QString& sql, const Params& params) {
  return Scalar(any, params).isNull() ? 0 : Execute(sql, params);
}

namespace {

struct InsertCount {
  ProgressSink* sink;
  int rows;
};

void CountInsert(void* context, int operation, const char*, const char*, sqlite3_int64) {
  if (operation != SQLITE_INSERT) return;
  auto* count = static_cast<InsertCount*>(context);
  count->sink->Step(++count->rows);
}

}  // namespace

int Connection::Execute(const QString& sql, const Params& params, ProgressSink& rowsInserted) {
  InsertCount count{&rowsInserted, 0};
  sqlite3_update_hook(db_, CountInsert, &count);
  struct Unhook {
    sqlite3* db;
    ~Unhook() { sqlite3_update_hook(db, nullptr, nullptr); }
  } unhook{db_};
  return Execute(sql, params);
}

QVariant Connection::Scalar(const QString& sql, const Params& params) {
  sqlite3_stmt* stmt = Prepare(sql);
  Bind(stmt, params);
  const int rc = sqlite3_step(stmt);
  QVariant result;
  if (rc == SQLITE_ROW) {
    result = ColumnValue(stmt, 0);
  } else if (rc != SQLITE_DONE) {
    const DbError failure = Failure();
    sqlite3_reset(stmt);
    NoteTransactionEnded();
    throw failure;
  }
  sqlite3_reset(stmt);
  return result;
}

qint64 Connection::LastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

// The outermost transaction is one write from BEGIN to its COMMIT or ROLLBACK.
// It takes the write lock at once (readers still come in), so a save that
// reads first waits for another program's write as one that writes first.
void Connection::Begin() {
  RefuseInLostTransaction();
  if (depth_ > 0) {
    Execute(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
    return;
  }
  reads_->WriteBegins();
  busyOthers_ = {};
  try {
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
  } catch (...) {
    if (db_ && !sqlite3_get_autocommit(db_))
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    reads_->WriteEnds();
    throw;
  }
  depth_ = 1;
}

// The scope ends whether its commit is done or fails; a failed commit, or a
// savepoint that cannot be released, rolls the whole transaction back.
void Connection::Commit() {
  if (depth_ == 0) return;
  if (lost_) {
    EndScope();
    throw DbError(LostTransactionText());
  }
  try {
    Execute(depth_ > 1 ? QStringLiteral("RELEASE sp%1").arg(depth_ - 1) : QStringLiteral("COMMIT"));
  } catch (...) {
    RollBackWhole();
    EndScope();
    throw;
  }
  if (--depth_ == 0) reads_->WriteEnds();
}

void Connection::Rollback() {
  if (depth_ == 0) return;
  if (lost_) return EndScope();
  if (depth_ == 1) {
    RollBackWhole();
    return EndScope();
  }
  --depth_;
  const QByteArray sp = QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(depth_).toUtf8();
  if (sqlite3_exec(db_, sp.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) RollBackWhole();
}

void Connection::RollBackWhole() {
  if (depth_ == 0 || lost_) return;
  // Fails only where SQLite has ended the transaction itself; either way none is open after it.
  const auto rollback = [db = db_] { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); };
  if (RunRollback)
    RunRollback(rollback);
  else
    rollback();
  lost_ = true;
  reads_->WriteEnds();
}

void Connection::EndScope() {
  if (--depth_ == 0) lost_ = false;
}

void Connection::NoteTransactionEnded() {
  // A full disk, an I/O error or running out of memory may make SQLite roll
  // the whole transaction back at a failed statement.
  if (depth_ == 0 || lost_ || !sqlite3_get_autocommit(db_)) return;
  lost_ = true;
  reads_->WriteEnds();
}

QString Connection::LostTransactionText() {
  return QStringLiteral("事务已经回滚，本次操作没有保存");
}

void Connection::RefuseInLostTransaction() const {
  if (lost_) throw DbError(LostTransactionText());
}

Transaction::Transaction(Connection& conn) : conn_(conn) { conn_.Begin(); }

Transaction::~Transaction() {
  if (!done_) conn_.Rollback();
}

void Transaction::Commit() {
  // The scope ends here, done or failed: a failed commit rolled it back.
  done_ = true;
  conn_.Commit();
}
