/*
 * Registers a copy of SQLite's default file layer as the new default, replacing its open step
 * alone. Open then narrows the flags, refuses the file, or swaps in a failing write method, as the
 * cause asks. The cause and both layers are globals, so two objects must not overlap.
 */
#include "support/UnwritableFile.h"

#include <sqlite3.h>

#include <map>

namespace {

UnwritableFile::Cause g_cause;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_wrapped;
// The real layer's methods of each kind of file, with writes that find the
// disk full or failing.
std::map<const sqlite3_io_methods*, sqlite3_io_methods> g_failing;

int FullWrite(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; }
int FailedWrite(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_IOERR_WRITE; }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  if (g_cause == UnwritableFile::Cause::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB))
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  // What the real layer says where it cannot make the journal beside the file.
  if (g_cause == UnwritableFile::Cause::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) &&
      (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL))) {
    // Null methods tell SQLite there is no open file to close.
    file->pMethods = nullptr;
    return SQLITE_READONLY_DIRECTORY;
  }
  const int rc = g_real->xOpen(g_real, name, file, flags, outFlags);
  const bool full = g_cause == UnwritableFile::Cause::FullDisk;
  if (rc == SQLITE_OK && file->pMethods && (full || g_cause == UnwritableFile::Cause::DiskError)) {
    // Map nodes never move, so open files can keep pointing at their table.
    const auto failing = g_failing.try_emplace(file->pMethods, *file->pMethods).first;
    // Set at each open, since an earlier object may have left the other failure here.
    failing->second.xWrite = full ? FullWrite : FailedWrite;
    file->pMethods = &failing->second;
  }
  return rc;
}

}  // namespace

UnwritableFile::UnwritableFile(Cause cause) {
  g_cause = cause;
  g_real = sqlite3_vfs_find(nullptr);
  g_wrapped = *g_real;
  g_wrapped.zName = "unwritable";
  g_wrapped.xOpen = Open;
  sqlite3_vfs_register(&g_wrapped, 1);
}

UnwritableFile::~UnwritableFile() {
  // The real layer becomes default again before the wrapper goes.
  sqlite3_vfs_register(g_real, 1);
  sqlite3_vfs_unregister(&g_wrapped);
}
