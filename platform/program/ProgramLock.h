// One running program per program folder: a lock on the file
// <program folder>zenvar.lock, held while the program runs. The kernel frees it
// however the process ends, so a crash never leaves the folder locked.
#pragma once

#include <QString>

class ProgramLock {
 public:
  ProgramLock() = default;
  ~ProgramLock();
  ProgramLock(const ProgramLock&) = delete;
  ProgramLock& operator=(const ProgramLock&) = delete;

  // True when this process now holds the folder's lock; false while another
  // process holds it (or the lock file cannot be made).
  bool TryAcquire(const QString& folder);
  void Release();

 private:
  int fd_ = -1;
};

// Held while a program ends with work the user waits for (the copy of the
// database at exit), beside its lock: a second start meanwhile is told that
// the last exit is still at work, not that the program runs. The kernel frees
// it however the process ends.
class ProgramEnding {
 public:
  explicit ProgramEnding(const QString& folder);
  ~ProgramEnding();
  ProgramEnding(const ProgramEnding&) = delete;
  ProgramEnding& operator=(const ProgramEnding&) = delete;

  // True while a program holds the mark on folder.
  static bool Marked(const QString& folder);

 private:
  int fd_ = -1;
};
