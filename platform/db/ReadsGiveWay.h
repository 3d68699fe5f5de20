// The program's writes come before its reads on connections of their own
// (the totals counted off the UI thread). In the rollback journal a read keeps
// every writer out until its statement ends; so a write of the program's
// connection that meets one makes every such read stop at once and takes the
// lock, and a read that gave way is made again from its start once the write
// has ended. A read never begins while a write of the program is under way,
// and what it gives comes from one statement: one state of the database.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Connection;
struct sqlite3;

class ReadsGiveWay {
 public:
  // The writer's side, on the thread of the program's connection.

  // A write begins or ends; nested writes count as the outermost.
  void WriteBegins();
  void WriteEnds();
  bool Writing() const { return writes_ > 0; }
  // Every read under way stops at once. True while one of them has not ended
  // yet (it may still hold its lock).
  bool MakeWay();
  // Waits until no read is under way, at most timeout.
  void WaitForReads(std::chrono::microseconds timeout);
  // Whether a read has not ended: one under way (it may hold its lock), one
  // waiting to be made again, or one whose thread has not begun it yet (Asked).
  bool Reading();

  // The owner's side, just before it starts the thread that makes a read:
  // the read counts in Reading from then on, not only once its thread has
  // begun it (a thread may wait long to run on a busy machine).
  void Asked();
  // From any thread: sets abandoned and stops at once the statement of the
  // read that watches it, should one run (a read gives up its wait for a
  // lock at the flag alone).
  void Abandon(std::atomic_bool& abandoned);

  class Read;

 private:
  bool AnyReading() const;

  std::mutex mutex_;
  std::condition_variable changed_;  // a write ended, a read ended
  std::atomic_int writes_ = 0;       // changed under mutex_
  unsigned long writesBegun_ = 0;
  std::vector<Read*> reads_;
  // Reads asked for less those whose Read has come (each Read takes one).
  int asked_ = 0;
};

// The reads one connection makes for the program, on the thread that owns the
// object (a worker's), while it lives (its owner Asked for it first). From the
// connection's open on, before its first statement, its statements stop when
// the read must give way or is abandoned, and each time it reads (opening the
// connection included) it waits for the locks of other programs once, up to
// the busy limit.
class ReadsGiveWay::Read {
 public:
  // abandoned: set by the one who wanted the read once it no longer does;
  // conn: the connection the reads run on, living longer than this object.
  Read(std::shared_ptr<ReadsGiveWay> writes, const std::atomic_bool& abandoned, Connection& conn);
  ~Read();
  Read(const Read&) = delete;
  Read& operator=(const Read&) = delete;

  // Runs read (the connection opened at path first where it is not open)
  // once no write of the program is under way, and again after every time it
  // had to give way to one. read returns false when its statement was
  // stopped. False when abandoned; an error is thrown when no write of the
  // program met the read, else the read is made again.
  bool Run(const QString& path, const std::function<bool()>& read);

 private:
  friend class ReadsGiveWay;
  void Attach(sqlite3* db);
  void Detach();
  static int OnProgress(void* self);
  static int OnBusy(void* self, int tries);

  std::shared_ptr<ReadsGiveWay> writes_;
  const std::atomic_bool& abandoned_;
  Connection& conn_;
  std::atomic_bool gaveWay_ = false;
  // The wait for other programs' locks of the read under way (this thread's).
  std::chrono::steady_clock::duration waited_{};
  std::chrono::steady_clock::time_point busySince_;
  // Guarded by the writes' mutex.
  sqlite3* db_ = nullptr;
  bool reading_ = false;
  unsigned long begunAfter_ = 0;  // the writes begun when the read began
};
