// Another program holding the database, as a database browser left open
// does: a plain SQLite connection of its own (none of the program's handlers)
// on a thread of its own, keeping a transaction open until it lets go.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;

class OtherProgram {
 public:
  enum class Hold {
    Read,       // a read transaction: the program may write, not commit
    Write,      // BEGIN IMMEDIATE: the program may read, not write
    Exclusive,  // BEGIN EXCLUSIVE: the program may not even read
  };

  // Returns once the lock is held; lets go by itself after holdFor.
  OtherProgram(const QString& path, Hold hold, std::chrono::milliseconds holdFor);
  // Lets go and waits for the connection to close.
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  void LetGo();

 private:
  void Run(const QString& path, Hold hold, std::chrono::milliseconds holdFor);

  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  bool letGo_ = false;
  std::thread thread_;
};

// The limit the window tests wait for another program's lock: a test that
// only waits it out, to see what the program says after it, waits less than
// the program's own 5 s.
constexpr int kTestsBusyLimitMs = 1500;

// While it lives, the program's own busy limit: for a test that measures the
// wait, or lets another program go within it.
class ProgramsBusyLimit {
 public:
  ProgramsBusyLimit();
  ~ProgramsBusyLimit();
  ProgramsBusyLimit(const ProgramsBusyLimit&) = delete;
  ProgramsBusyLimit& operator=(const ProgramsBusyLimit&) = delete;

 private:
  int saved_;
};

// Runs click under the handlers' guard, as a click runs it, while another
// program reads the database at path for longer than the busy limit (a
// database browser with a table open): a save's commit fails.
void BehindOtherProgramsRead(const QString& path, const std::function<void()>& click);

// Whether another program takes the database's exclusive lock and lets go
// within a moment: nothing of the program's thread holds the file (which,
// blocked meanwhile, could not let go), and a read the program's workers may
// have begun on a few rows (a count, a walk) has ended.
bool OtherProgramWritesAtOnce(const QString& path);

// The statements of a connection's handle that are under way (stepped and not
// ended): each holds a read of the file while it lasts.
QStringList StatementsUnderWay(sqlite3* db);

// Another tool's connection to the file, as the sqlite3 shell or a shop's
// script opens it: SQLite's own functions (its sum()), and the program's
// collation only where the tool registers it.
class OtherTool {
 public:
  OtherTool(const QString& path, bool collation);
  ~OtherTool();
  OtherTool(const OtherTool&) = delete;
  OtherTool& operator=(const OtherTool&) = delete;

  // Runs sql (statements ended by ";"); the tool's error, empty when they ran.
  QString Run(const QString& sql);

 private:
  sqlite3* db_ = nullptr;
};
