/*
 * Creates lock contention on the database from connections separate from the program's.
 * OtherProgram holds a transaction on a worker thread; its constructor and Run hand over through
 * holding_ and letGo_, both guarded by mutex_ and announced by changed_. The remaining helpers run
 * a click under such a lock, probe whether the file is free, or work on the file as an outside
 * tool.
 */
#include "support/OtherProgram.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/ui/Guarded.h"

// thread_ is the last member declared, so the mutex, condition and flags exist before Run starts
// using them.
OtherProgram::OtherProgram(const QString& path, Hold hold, std::chrono::milliseconds holdFor)
    : thread_(&OtherProgram::Run, this, path, hold, holdFor) {
  std::unique_lock lock(mutex_);
  // Run sets one of the two flags either way, so a lock that could not be taken ends this wait
  // too.
  changed_.wait(lock, [this] { return holding_ || letGo_; });
  if (!holding_) {
    lock.unlock();
    // Destroying a joinable std::thread ends the process, and the destructor does not run when a
    // constructor throws, so join here.
    thread_.join();
    throw std::runtime_error("the other program could not take its lock");
  }
}

OtherProgram::~OtherProgram() {
  LetGo();
  thread_.join();
}

void OtherProgram::LetGo() {
  {
    std::lock_guard lock(mutex_);
    letGo_ = true;
  }
  changed_.notify_all();
}

void OtherProgram::Run(const QString& path, Hold hold, std::chrono::milliseconds holdFor) {
  sqlite3* db = nullptr;
  // A plain BEGIN takes no lock until the first read, hence the select for Hold::Read.
  const char* begin = hold == Hold::Read    ? "BEGIN; SELECT count(*) FROM sqlite_master;"
                      : hold == Hold::Write ? "BEGIN IMMEDIATE"
                                            : "BEGIN EXCLUSIVE";
  // As a patient tool, it waits out the reads the program makes off its UI
  // thread (a count, a walk marking a list), each of which ends on its own.
  const bool held = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                                    nullptr) == SQLITE_OK &&
                    sqlite3_busy_timeout(db, 3000) == SQLITE_OK &&
                    sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
  {
    std::unique_lock lock(mutex_);
    holding_ = held;
    if (!held) letGo_ = true;
    changed_.notify_all();
    // Waiting releases the mutex, which lets the constructor return. A LetGo() made before this
    // point is not lost, as the predicate checks letGo_ first.
    if (held) changed_.wait_for(lock, holdFor, [this] { return letGo_; });
  }
  if (held) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

ProgramsBusyLimit::ProgramsBusyLimit() : saved_(Connection::BusyLimitMs()) {
  Connection::SetBusyLimitMs(5000);
}

ProgramsBusyLimit::~ProgramsBusyLimit() { Connection::SetBusyLimitMs(saved_); }

void BehindOtherProgramsRead(const QString& path, const std::function<void()>& click) {
  // Lives until the function returns, so the lock covers the whole click; its destructor then lets
  // go without waiting out the 30 s.
  const OtherProgram reader(path, OtherProgram::Hold::Read, std::chrono::seconds(30));
  Guarded(click);
}

bool OtherProgramWritesAtOnce(const QString& path) {
  sqlite3* db = nullptr;
  const bool wrote =
      sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
          SQLITE_OK &&
      sqlite3_busy_timeout(db, 1000) == SQLITE_OK &&
      sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return wrote;
}

QStringList StatementsUnderWay(sqlite3* db) {
  QStringList busy;
  for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt;
       stmt = sqlite3_next_stmt(db, stmt))
    if (sqlite3_stmt_busy(stmt)) busy << QString::fromUtf8(sqlite3_sql(stmt));
  return busy;
}

OtherTool::OtherTool(const QString& path, bool collation) {
  if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("the other tool could not open the file");
  if (collation)
    sqlite3_create_collation(db_, kTextCollation, SQLITE_UTF8, nullptr,
                             [](void*, int la, const void* a, int lb, const void* b) {
                               // SQLite passes lengths in bytes and text that need not end in a
                               // null, so the views are built from both.
                               return CollateUtf8(QByteArrayView(static_cast<const char*>(a), la),
                                                  QByteArrayView(static_cast<const char*>(b), lb));
                             });
}

OtherTool::~OtherTool() { sqlite3_close(db_); }

QString OtherTool::Run(const QString& sql) {
  char* error = nullptr;
  // sqlite3_exec stops at the first statement that fails; error stays null when all ran.
  sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
  const QString said = error ? QString::fromUtf8(error) : QString();
  sqlite3_free(error);
  return said;
}
