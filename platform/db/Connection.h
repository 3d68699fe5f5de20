// The program's connection to its embedded database file, with the SQL
// functions and collations the system's statements rely on.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_backup;
class ProgressSink;
class ReadsGiveWay;

// What an action of the program did not do when another program held the
// database longer than the busy limit: its own words name it to the user.
enum class Undone {
  Save,          // a write: nothing of it was stored
  Read,          // a read of a handler
  List,          // a window's list
  Figures,       // a window's totals
  Categories,    // a goods or area tree
  Choices,       // the choices of a window's drop-down fields
  Preview,       // a print preview
  Print,         // a print
  Delete,        // a delete
  StatusChange,  // a status change of documents
  Restore,       // a restore of the database from a backup
  Tick,          // a tick in a list
  Build,         // a report or statement built into its work tables
  Open,          // a document opened in its editor (new, edit, converted)
  Lines,         // the lines of a document a window shows
  Click,         // the action of a button, named by its caption
  Entry,         // a value typed into a grid's cell
  Search,        // a party or goods search (the typed text looked up, or all to pick from)
  Export,        // a list written into a spreadsheet file
  Backup,        // a copy of the database into the backup folder
};

// The program's own text for a lock another program held: what was not done,
// what became of it (nothing stored, printed or deleted) and when it can be
// done again. A click names its button by caption ("后一张").
QString LockedText(Undone undone, const QString& caption = QString());
// The same words around what was not done ("这次导入没有全部完成…") and how to do
// it again ("可以再导入一次。"), for an action whose text carries figures of its own.
QString LockedText(const QString& undone, const QString& again);

// What a window shows that was not read, in words: "列表和类别" (a list, in order).
QString UnreadNames(const std::vector<Undone>& unread);
// The text for reads of one user action another program's lock kept out: everything
// not read named at once, and how to read it again (readAgain: "请点击“查询”").
QString LockedReadsText(const std::vector<Undone>& unread, const QString& readAgain);

// The user's action while it lives (a delete, a print): a statement that
// another program's lock keeps out within it is named as this action, not as
// the save or read it was, so the user reads what of theirs was not done.
// The innermost scope of a thread names; a window's list read inside it keeps
// the action's name too.
class ActionNamed {
 public:
  explicit ActionNamed(Undone action);
  // A button's click, said by its caption: "这次“后一张”没有完成".
  explicit ActionNamed(const QString& caption);
  ~ActionNamed();
  ActionNamed(const ActionNamed&) = delete;
  ActionNamed& operator=(const ActionNamed&) = delete;
  // The innermost live scope of this thread, or nullptr.
  static const ActionNamed* Current();
  Undone What() const { return action_; }
  const QString& Caption() const { return caption_; }

 private:
  Undone action_;
  QString caption_;
  const ActionNamed* outer_;
};

// A failed statement or connection. message() is the database's own text;
// Shown() is what the operator reads: for another program's lock, the
// program's own words naming what was not done, else the message.
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
  DbError(const QString& message, Undone lockedOut)
      : std::runtime_error(message.toStdString()), locked_(true), undone_(lockedOut) {}
  // Another program's lock within the user's named action (ActionNamed).
  static DbError LockedIn(const QString& message, Undone fallback) {
    const ActionNamed* action = ActionNamed::Current();
    DbError e(message, action ? action->What() : fallback);
    if (action) e.caption_ = action->Caption();
    e.named_ = action != nullptr;
    return e;
  }
  QString message() const { return QString::fromStdString(what()); }
  // Another program held the database longer than the busy limit.
  bool Locked() const { return locked_; }
  // What was not done (for a lock).
  Undone What() const { return undone_; }
  // Named by the user's action (ActionNamed).
  bool Named() const { return named_; }
  QString Shown() const { return locked_ ? LockedText(undone_, caption_) : message(); }
  // The same error naming what its caller did not do (a read that was a
  // list); the user's named action keeps its name.
  DbError Naming(Undone undone) const {
    return locked_ && !named_ ? DbError(message(), undone) : *this;
  }

 private:
  bool locked_ = false;
  bool named_ = false;  // named by the user's action
  Undone undone_ = Undone::Read;
  QString caption_;  // the button of a click
};

// The collation of the program's text columns, which CollateText compares
// by: "text collate gbk_nocase". A name of its own, not SQLite's NOCASE
// replaced: another SQLite tool, which lacks it, refuses plainly ("no such
// collation sequence") whatever would read or write an index in that order,
// instead of finding the index out of its own order or writing into it.
inline constexpr char kTextCollation[] = "gbk_nocase";

// The text to show for an error that left a handler: a DbError's Shown().
QString ShownText(const std::exception& e);

// Compares two texts as the database orders them: ASCII ignoring case,
// Chinese by GBK code (pinyin order for common characters).
int CollateText(const QString& a, const QString& b);
// The same over texts as UTF-8 bytes (as a cursor reads them).
int CollateUtf8(QByteArrayView a, QByteArrayView b);
// A text that is the same for two texts exactly when CollateText finds them
// equal (ASCII letters in lower case), to group or look texts up by.
QString EqualityKey(const QString& text);

// The first text after every text that begins with prefix, in that order:
// "col>= :prefix and col< :end" finds what "col like prefix%" finds (for a
// prefix without wildcards), through the column's index.
QString PrefixEnd(const QString& prefix);

// A column of a statement's current row as the program holds values:
// integers as qlonglong, reals as double, null as an empty QVariant, else text.
QVariant ColumnValue(sqlite3_stmt* stmt, int column);

// Named parameters of a statement: ":name" -> value.
using Params = std::vector<std::pair<QString, QVariant>>;

// One action of the user (an event the program handles: a click, a window
// opening, a key): every wait of this thread's connections for other
// programs within it draws on one busy limit, so an action that runs many
// statements behind another program's lock waits once and then fails at
// once. A scope begun inside a live action joins it, except one begun in an
// event loop the action started since (a box or dialog it opened), which is
// an action of its own; the action around it goes on when it ends.
class UserAction {
 public:
  UserAction();
  ~UserAction();
  UserAction(const UserAction&) = delete;
  UserAction& operator=(const UserAction&) = delete;

  // The waits of an action so far, and the action it began in.
  struct Budget {
    int loopLevel = 0;
    std::chrono::steady_clock::duration waited{};
    Budget* outer = nullptr;
  };
  // The budget of this thread's live action, nullptr when none.
  static Budget* Current();

 private:
  Budget own_;
  bool owns_ = false;  // false when the scope joined the action around it
};

// Why the file could not be written, in the program's words ("数据库所在的磁盘已满"),
// for SQLite's extended result code of a failed write; empty for any other
// failure (a lock, a read of the file, the statement's own fault).
QString WriteFailureCause(int extendedCode);

class Connection {
 public:
  // How long a statement waits for the locks of other programs before it
  // fails with "database is locked": 5 s; a test that does not measure the
  // wait itself sets less (one wait per user action, a read off the UI
  // thread, the backup's source).
  static int BusyLimitMs();
  static void SetBusyLimitMs(int ms);

  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database file; never creates one. Throws DbError.
  void Open(const QString& path);
  // Creates a new, empty database file (used only by the setup tool and tests).
  void Create(const QString& path);
  void Close();
  bool Connected() const { return db_ != nullptr; }
  QString Path() const { return path_; }
  sqlite3* Handle() const { return db_; }

  // Runs a statement that returns no rows; returns the number of rows changed.
  int Execute(const QString& sql, const Params& params = {});
  // The same, calling rowsInserted.Step(n) as each row the statement inserts
  // is written (n: the rows so far): a set-based rebuild's progress.
  int Execute(const QString& sql, const Params& params, ProgressSink& rowsInserted);
  // Runs sql only where the select any (the same parameters) finds a row: a
  // write that would change nothing still locks the file (it waits behind
  // another program's read and then fails), so it is not run. Returns the
  // rows changed.
  int ExecuteWhereAny(const QString& any, const QString& sql, const Params& params);
  // Runs a select and returns the first column of the first row (null when none).
  QVariant Scalar(const QString& sql, const Params& params = {});
  qint64 LastInsertId() const;

  // A compiled statement from the cache, reset and with its bindings cleared.
  sqlite3_stmt* Prepare(const QString& sql);
  // A statement of its own for a cursor that stays open between calls (a data
  // set fetching rows as they are shown). Close() finalizes every open cursor;
  // Generation() changes then, so a holder knows its cursor is gone. A
  // restore (RestoreFrom) changes it too: what a holder read is of the file
  // it replaced.
  sqlite3_stmt* OpenCursor(const QString& sql);
  void CloseCursor(sqlite3_stmt* cursor);
  quint64 Generation() const { return generation_; }
  // Called with the text of every statement prepared (the query-plan checks).
  std::function<void(const QString& sql)> OnPrepare;
  // Called with the handle as soon as the database is open (before its first
  // statement), and before it is closed: for one who reaches the handle from
  // another thread while it is open (ReadsGiveWay).
  std::function<void(sqlite3* db)> OnOpened;
  std::function<void()> OnClosing;
  void Bind(sqlite3_stmt* stmt, const Params& params);
  QString LastError() const;
  // The last failure as an error to throw: Locked() when another program's
  // lock outlasted the busy limit, naming a write (a statement of Execute,
  // any inside a transaction) as a save and any other statement as a read.
  DbError Failure(bool writing = false) const;

  // Called, on the connection's own thread, as a connection begins to wait
  // for another program (on the UI thread the wait cursor shows from then on).
  static std::function<void()> OnWaitForOthers;
  // Called on the thread that waits, every kStepsPerWatch steps of a
  // statement (after the watches) and every few milliseconds of a wait for a
  // lock or for a count of another thread: on the UI thread the windows are
  // painted and the wait is shown.
  static std::function<void()> WhileWaiting;
  // Runs the rollback of a whole transaction, which SQLite does in one step
  // with no call of its own (writing back years of pages takes seconds): on
  // the UI thread it runs on a thread of its own while the windows are
  // painted, its window's busy bar moving. Unset: called where it stands.
  static std::function<void(const std::function<void()>&)> RunRollback;
  // True within WhileWaiting while it is called from a wait for another
  // program's lock (not from a statement's steps): the wait may say so.
  static bool WaitsForOthersNow();

  // SQLite's steps between two calls of the watches.
  static constexpr int kStepsPerWatch = 1000;
  // While one lives, watch is called every kStepsPerWatch steps of the
  // connection's statements; true stops the statement under way (it fails
  // with SQLITE_INTERRUPT). Watches nest: the innermost is called first, then
  // those around it.
  class StepWatch {
   public:
    StepWatch(Connection& conn, std::function<bool()> watch);
    ~StepWatch();
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;

   private:
    friend class Connection;
    Connection& conn_;
    std::function<bool()> watch_;
    StepWatch* outer_;
  };

  // Replaces this database's content by that of the database file at path
  // through SQLite's backup, in one write transaction under SQLite's locks.
  // Throws DbError, the database unchanged, when the file cannot be read, a
  // transaction of ours is open, or another process holds the database longer
  // than the busy limit. The second form tells pagesCopied the pages written so far.
  // Done, it moves Generation() on (the backup moves neither the connection's
  // change count nor the file's data version).
  void RestoreFrom(const QString& path);
  void RestoreFrom(const QString& path, ProgressSink& pagesCopied);

  // The reads on connections of their own that give way to every write of
  // this one (a statement of Execute, a transaction, a restore):
  // such a write waits only for the locks of other programs.
  const std::shared_ptr<ReadsGiveWay>& Reads() const { return reads_; }

  // Nested scopes are savepoints; only the outermost commit reaches the file.
  // Commit ends its scope even when it throws: a failed commit (the
  // outermost's COMMIT, a savepoint's RELEASE) or a failed rollback of a
  // savepoint rolls the whole transaction back, so none is left open; the
  // scopes still open around it then refuse every statement and their
  // Commit throws, until the outermost has ended.
  void Begin();
  void Commit();
  void Rollback();
  int TransactionDepth() const { return depth_; }

  // Bound and stored form of a value: dates as "yyyy-MM-dd" text, booleans as 0/1.
  static QVariant StorageValue(const QVariant& value);

 private:
  class Writing;
  static int OnBusy(void* self, int tries);
  static int OnSteps(void* self);
  // Within a break that paints the windows no statement starts (PaintBreak.h).
  void RefuseInPaintBreak() const;
  void Configure();
  void ClearCache();
  // Rolls the transaction back at once under the scopes still open.
  void RollBackWhole();
  // The innermost scope ends; with the outermost, a lost transaction too.
  void EndScope();
  // After a failed statement: whether SQLite itself ended the transaction.
  void NoteTransactionEnded();
  DbError PrepareFailure(const QString& sql) const;
  // A new compiled statement for sql; throws where the text holds none.
  sqlite3_stmt* Compile(const QString& sql);
  static QString LostTransactionText();
  void RefuseInLostTransaction() const;

  sqlite3* db_ = nullptr;
  QString path_;
  std::map<QString, sqlite3_stmt*> cache_;
  std::set<sqlite3_stmt*> cursors_;
  quint64 generation_ = 0;
  int depth_ = 0;      // transaction scopes open
  bool lost_ = false;  // the transaction was rolled back under open scopes
  bool opening_ = false;
  std::shared_ptr<ReadsGiveWay> reads_;
  StepWatch* watch_ = nullptr;  // the innermost
  // The lock the last call of OnBusy met: since when, behind reads of ours or not.
  std::chrono::steady_clock::time_point busySince_;
  bool busyBehindOurs_ = false;
  std::chrono::steady_clock::duration busyOthers_{};  // waited for other programs
};

// Runs an SQLite backup to its end in parts of 4,096 pages, telling pages the
// pages copied so far; SQLITE_DONE when done, else the failing step's code.
// The backup's write transaction spans the parts; the caller finishes it.
int StepBackup(sqlite3_backup* backup, ProgressSink& pages);

// Rolls back everything done in its scope unless Commit() was called.
class Transaction {
 public:
  explicit Transaction(Connection& conn);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Connection& conn_;
  bool done_ = false;
};
