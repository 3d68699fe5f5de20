/*
 * Slows a database's page reads by putting a layer of SQLite VFS calls in front of the default
 * VFS, and counts the pages as they are read. Files opened while the layer is the default carry
 * their own lock state in SlowFile, followed by the real file that does the work. Lock starts a
 * count, Read pauses and adds to it, Unlock ends it, and heldPages shows it to the thread that
 * asks Reading().
 */
#include "support/SlowReads.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// The system's VFS, which every call ends in, and ours in front of it.
sqlite3_vfs* base = nullptr;
sqlite3_vfs slow;
std::atomic<long long> pauseUs = 0;
std::thread::id maker;
// The pages read under the lock another thread holds now; -1: none holds one.
std::atomic_int heldPages = -1;

// SQLite allocates szOsFile bytes and sees them as a sqlite3_file, so file has to stay the first
// member for the cast in Of() to hold.
struct SlowFile {
  sqlite3_file file;  // its methods are ours
  bool mainDb;
  int lock;
  int locks;  // the shared locks taken so far
  int pagesUnderLock;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// The system's file follows ours in the same allocation.
static_assert(sizeof(SlowFile) % alignof(void*) == 0);

SlowFile* Of(sqlite3_file* f) { return reinterpret_cast<SlowFile*>(f); }
sqlite3_file* RealOf(sqlite3_file* f) { return Of(f)->Real(); }
bool OtherThread() { return std::this_thread::get_id() != maker; }
// A read slowed: of another thread, on a main database, past its schema.
bool Slowed(const SlowFile* s) { return s->mainDb && s->locks > 1 && OtherThread(); }

int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }

// Pauses before the real read, so the thread waits with whatever lock it holds. With a pause of
// 20000 us, thirty slowed pages take at least 0.6 s.
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  SlowFile* s = Of(f);
  if (Slowed(s)) {
    // Loaded once, so the value tested is the value slept; Stop() takes effect at the next read.
    if (const long long us = pauseUs.load())
      std::this_thread::sleep_for(std::chrono::microseconds(us));
    if (s->lock >= SQLITE_LOCK_SHARED) heldPages = ++s->pagesUnderLock;
  }
  return RealOf(f)->pMethods->xRead(RealOf(f), buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  return RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
}

// Going from NONE to SHARED starts a new count; going on from SHARED to RESERVED or EXCLUSIVE
// leaves it running. The first such lock makes locks 1, which Slowed() rejects, so heldPages stays
// as it was; the second makes it 2 and publishes 0.
int Lock(sqlite3_file* f, int level) {
  SlowFile* s = Of(f);
  const int rc = RealOf(f)->pMethods->xLock(RealOf(f), level);
  if (rc == SQLITE_OK) {
    if (s->lock < SQLITE_LOCK_SHARED) {
      ++s->locks;
      s->pagesUnderLock = 0;
      if (Slowed(s)) heldPages = 0;
    }
    s->lock = std::max(s->lock, level);
  }
  return rc;
}

// A drop to SHARED keeps the count, as the database is still held; NONE ends it with -1. The
// release of a connection's first lock does not touch heldPages, so it cannot end another
// connection's count.
int Unlock(sqlite3_file* f, int level) {
  SlowFile* s = Of(f);
  const int rc = RealOf(f)->pMethods->xUnlock(RealOf(f), level);
  if (rc == SQLITE_OK) {
    s->lock = level;
    if (level == SQLITE_LOCK_NONE && Slowed(s)) heldPages = -1;
  }
  return rc;
}

int CheckReservedLock(sqlite3_file* f, int* out) {
  return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** p) {
  return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, p);
}

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  SlowFile* s = Of(f);
  // SQLite calls xClose even after a failed open when pMethods is set, so it stays null until the
  // real file has methods to pass calls on to.
  s->file.pMethods = nullptr;
  s->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  s->lock = SQLITE_LOCK_NONE;
  s->locks = 0;
  s->pagesUnderLock = 0;
  const int rc = base->xOpen(base, name, s->Real(), flags, outFlags);
  if (s->Real()->pMethods) s->file.pMethods = &kMethods;
  return rc;
}

void Install() {
  // Must run before slow is registered: found as the default, ours would become its own base and
  // its calls would call themselves without end.
  base = sqlite3_vfs_find(nullptr);
  slow = *base;
  // Version 2 ends at xCurrentTimeInt64, so SQLite does not look at the system call entries set to
  // null below.
  slow.iVersion = 2;
  slow.szOsFile = static_cast<int>(sizeof(SlowFile)) + base->szOsFile;
  slow.pNext = nullptr;
  slow.zName = "zv-slow-reads";
  // The wrappers pass base on, so its functions find their own pAppData there, not this one.
  slow.pAppData = nullptr;
  slow.xOpen = Open;
  slow.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
    return base->xDelete(base, name, sync);
  };
  slow.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
  };
  slow.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
    return base->xFullPathname(base, name, n, out);
  };
  slow.xDlOpen = [](sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); };
  slow.xDlError = [](sqlite3_vfs*, int n, char* out) { base->xDlError(base, n, out); };
  slow.xDlSym = [](sqlite3_vfs*, void* lib, const char* symbol) {
    return base->xDlSym(base, lib, symbol);
  };
  slow.xDlClose = [](sqlite3_vfs*, void* lib) { base->xDlClose(base, lib); };
  slow.xRandomness = [](sqlite3_vfs*, int n, char* out) { return base->xRandomness(base, n, out); };
  slow.xSleep = [](sqlite3_vfs*, int us) { return base->xSleep(base, us); };
  slow.xCurrentTime = [](sqlite3_vfs*, double* now) { return base->xCurrentTime(base, now); };
  slow.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
    return base->xGetLastError(base, n, out);
  };
  slow.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
    return base->xCurrentTimeInt64(base, now);
  };
  slow.xSetSystemCall = nullptr;
  slow.xGetSystemCall = nullptr;
  slow.xNextSystemCall = nullptr;
}

}  // namespace

// The first instance builds slow; later ones only make it the default again. Thread, pause and
// count are set before that, so a file opened through it meets the new values. 20 ms is stored as
// 20000 us.
SlowReads::SlowReads(std::chrono::milliseconds perPage) {
  static std::once_flag once;
  std::call_once(once, Install);
  maker = std::this_thread::get_id();
  pauseUs = std::chrono::duration_cast<std::chrono::microseconds>(perPage).count();
  heldPages = -1;
  sqlite3_vfs_register(&slow, 1);
}

// Files still open keep using slow, so it stays registered and only loses its place as default;
// Stop() ends their pauses.
SlowReads::~SlowReads() {
  Stop();
  sqlite3_vfs_register(base, 1);  // the files opened through ours go on through it
}

void SlowReads::Stop() { pauseUs = 0; }

// With no slowed lock held heldPages is -1, so even Reading(0) is false; Reading(1) turns true
// once the first page has had its pause.
bool SlowReads::Reading(int pages) { return heldPages.load() >= pages; }
