// A database file the program cannot write, as a desktop user meets one:
// while one lives, every connection opened meets what SQLite reports for a
// read-only file, a read-only folder, a full disk or a disk that fails its
// writes. The tests run as root,
// where file modes stop no write, so SQLite's file layer is wrapped instead.
#pragma once

class UnwritableFile {
 public:
  enum class Cause { ReadOnlyFile, ReadOnlyFolder, FullDisk, DiskError };
  explicit UnwritableFile(Cause cause);
  ~UnwritableFile();
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;
};
