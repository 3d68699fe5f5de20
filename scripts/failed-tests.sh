#!/usr/bin/env bash
# Prints, after a ctest run in the given build folder, what each failed test
# said of its failure, so that the end of a long log shows why: a CI log is
# often read from its tail, far from where the test failed.
set -uo pipefail
log="${1:-build}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = substr($0, index($0, ": ") + 2); n = 0; after = 0; failed = 0; next }
  /^Command: / { next }
  /^Test Failed/ { failed = 1 }
  # A failure and the lines that say it; a sanitizer report or a crash.
  /: Failure$|Sanitizer|runtime error|\[  FAILED  \]|Exception|Timeout/ { after = 10 }
  /^<end of output>/ { after = 0 }
  after > 0 { if (n < 80) kept[++n] = $0; --after }
  / time elapsed: / {
    if (failed) {
      print "==== failed: " name
      for (i = 1; i <= n; ++i) print "  " kept[i]
    }
    n = 0; after = 0; failed = 0
  }
' "$log"
