#!/usr/bin/env bash
# Runs ctest in the current build folder with the given arguments. A test that
# fails has what it said of its failure printed again at the end (a long log
# is read from its tail), and is run once more alone: a failure seen only
# under the whole run's load is said but does not fail the run; one that
# comes again does.
set -uo pipefail
here="$(dirname "$0")"
ctest "$@" && exit 0
"$here/failed-tests.sh" .
echo "==== the failed tests again, one at a time"
if ctest --rerun-failed --output-on-failure --timeout 900; then
  echo "==== the failures above passed when run again alone: timing faults to look into"
  exit 0
fi
"$here/failed-tests.sh" .
exit 1
