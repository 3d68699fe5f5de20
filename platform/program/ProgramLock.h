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
