#include "platform/db/ReadsGiveWay.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "platform/db/Connection.h"

namespace {

// The progress handler runs every this many steps of a statement: a read that
// must stop does so within microseconds.
constexpr int kStepsPerCheck = 1000;
// How often a read waiting for a write looks whether its owner gave it up.
constexpr auto kAbandonCheck = std::chrono::milliseconds(5);
constexpr auto kBusyPause = std::chrono::milliseconds(10);

}  // namespace

void ReadsGiveWay::WriteBegins() {
  std::lock_guard lock(mutex_);
  if (writes_++ == 0) ++writesBegun_;
}

void ReadsGiveWay::WriteEnds() {
  {
    std::lock_guard lock(mutex_);
    if (--writes_ > 0) return;
  }
  changed_.notify_all();
}

bool ReadsGiveWay::AnyReading() const {
  return std::any_of(reads_.begin(), reads_.end(), [](const Read* r) { return r->reading_; });
}

bool ReadsGiveWay::Reading() {
  std::lock_guard lock(mutex_);
  // A Read that lives has not ended its reads; one asked for may not live yet.
  return asked_ > 0 || !reads_.empty();
}

void ReadsGiveWay::Asked() {
  std::lock_guard lock(mutex_);
  ++asked_;
}

bool ReadsGiveWay::MakeWay() {
  std::lock_guard lock(mutex_);
  bool any = false;
  for (Read* read : reads_) {
    if (!read->reading_) continue;
    read->gaveWay_ = true;
    // The flag stops the statement at its next check should the interrupt
    // come before it started (SQLite drops it then).
    if (read->db_) sqlite3_interrupt(read->db_);
    any = true;
  }
  return any;
}

void ReadsGiveWay::WaitForReads(std::chrono::microseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [this] { return !AnyReading(); });
}

void ReadsGiveWay::Abandon(std::atomic_bool& abandoned) {
  std::lock_guard lock(mutex_);
  abandoned = true;
  for (Read* read : reads_)
    if (&read->abandoned_ == &abandoned && read->db_) sqlite3_interrupt(read->db_);
}

ReadsGiveWay::Read::Read(std::shared_ptr<ReadsGiveWay> writes, const std::atomic_bool& abandoned,
                         Connection& conn)
    : writes_(std::move(writes)), abandoned_(abandoned), conn_(conn) {
  {
    std::lock_guard lock(writes_->mutex_);
    writes_->reads_.push_back(this);
    --writes_->asked_;
  }
  // The handle is reached from the writer's thread only while it is open.
  conn_.OnOpened = [this](sqlite3* db) { Attach(db); };
  conn_.OnClosing = [this] { Detach(); };
  if (conn_.Connected()) Attach(conn_.Handle());
}

ReadsGiveWay::Read::~Read() {
  conn_.OnOpened = nullptr;
  conn_.OnClosing = nullptr;
  Detach();
  std::lock_guard lock(writes_->mutex_);
  std::erase(writes_->reads_, this);
}

void ReadsGiveWay::Read::Attach(sqlite3* db) {
  sqlite3_progress_handler(db, kStepsPerCheck, &OnProgress, this);
  sqlite3_busy_handler(db, &OnBusy, this);
  std::lock_guard lock(writes_->mutex_);
  db_ = db;
}

void ReadsGiveWay::Read::Detach() {
  sqlite3* db = nullptr;
  {
    std::lock_guard lock(writes_->mutex_);
    db = std::exchange(db_, nullptr);
  }
  if (!db) return;
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  sqlite3_busy_handler(db, nullptr, nullptr);
}

int ReadsGiveWay::Read::OnProgress(void* self) {
  const auto* read = static_cast<Read*>(self);
  return read->abandoned_ || read->gaveWay_ ? 1 : 0;
}

int ReadsGiveWay::Read::OnBusy(void* self, int tries) {
  auto* read = static_cast<Read*>(self);
  // Behind a write of the program there is nothing to wait for here: Run
  // waits for its end and reads again.
  if (read->abandoned_ || read->gaveWay_ || read->writes_->Writing()) return 0;
  const auto now = std::chrono::steady_clock::now();
  if (tries > 0) read->waited_ += now - read->busySince_;
  if (read->waited_ >= std::chrono::milliseconds(Connection::BusyLimitMs())) return 0;
  read->busySince_ = now;
  std::this_thread::sleep_for(kBusyPause);
  return 1;
}

bool ReadsGiveWay::Read::Run(const QString& path, const std::function<bool()>& read) {
  ReadsGiveWay& writes = *writes_;
  for (;;) {
    {
      std::unique_lock lock(writes.mutex_);
      while (writes.Writing() && !abandoned_) writes.changed_.wait_for(lock, kAbandonCheck);
      if (abandoned_) return false;
      reading_ = true;
      gaveWay_ = false;
      begunAfter_ = writes.writesBegun_;
    }
    waited_ = {};
    bool done = false;
    std::exception_ptr failure;
    try {
      if (!conn_.Connected()) conn_.Open(path);
      done = read();
    } catch (...) {
      failure = std::current_exception();
    }
    bool metWrite = false;
    {
      std::lock_guard lock(writes.mutex_);
      reading_ = false;
      metWrite = gaveWay_ || writes.Writing() || writes.writesBegun_ != begunAfter_;
    }
    writes.changed_.notify_all();
    if (abandoned_) return false;
    if (failure) {
      if (!metWrite) std::rethrow_exception(failure);
    } else if (done) {
      return true;
    }
  }
}
