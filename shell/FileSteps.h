// The file-system steps of the database copies, one call each: a test installs
// its own to record their order or to make one of them fail.
#pragma once

#include <QString>

class FileSteps {
 public:
  virtual ~FileSteps() = default;

  // Each step returns 0 when done, else the system's error number.

  // The bytes of the file at from into a new file at to, as cp copies them:
  // in the kernel where the file systems allow it. Not yet forced to disk.
  virtual int CopyBytes(const QString& from, const QString& to);
  // An empty file at path, replacing one of that name: where the folder takes
  // no file, the system's own cause (a read-only disk, no permission, no folder).
  virtual int CreateFile(const QString& path);
  // The folder at path, one level deep (its parent must be there).
  virtual int MakeFolder(const QString& path);
  // Forces the file's data to disk (fsync).
  virtual int SyncFile(const QString& path);
  // Replaces to by from in one step (POSIX rename).
  virtual int Rename(const QString& from, const QString& to);
  // Forces the folder's entries to disk: a name made or removed by a rename
  // is on disk only then.
  virtual int SyncFolder(const QString& folder);
  virtual int Remove(const QString& path);

  // The steps in use: the system's own unless a test installed others.
  static FileSteps& Get();
  // nullptr puts the system's own back.
  static void Install(FileSteps* steps);
};
