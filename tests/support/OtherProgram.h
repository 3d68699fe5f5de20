// Another program holding the database, as a database browser left open
// does: a plain SQLite connection of its own (none of the program's handlers)
// on a thread of its own, keeping a transaction open until it lets go.
#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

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

// Runs click under the handlers' guard, as a click runs it, while another
// program reads the database at path for longer than the busy limit (a
// database browser with a table open): a save's commit fails.
void BehindOtherProgramsRead(const QString& path, const std::function<void()>& click);
