// Reads off the UI thread made as slow as a test needs, whatever the machine:
// while a SlowReads lives, every page of a database file that a thread other
// than its maker's reads takes perPage longer (the files opened meanwhile; the
// program's connection, opened before, and the maker's thread read at full
// speed; so does a connection's first read, which loads the schema). A count
// off the UI thread then lasts for seconds over a few dozen pages, and stops
// within one page when it is told to.
#pragma once

#include <chrono>

class SlowReads {
 public:
  explicit SlowReads(std::chrono::milliseconds perPage);
  ~SlowReads();
  SlowReads(const SlowReads&) = delete;
  SlowReads& operator=(const SlowReads&) = delete;

  // Full speed from now on.
  void Stop();
  // Whether a slowed read holds the database now and has read at least pages
  // pages under that lock.
  static bool Reading(int pages);
};
