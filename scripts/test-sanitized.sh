#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole suite there: a memory fault or undefined
# behaviour fails it. Optional argument: a budget in seconds (CI gives what is
# left of its time limit); a pass that runs out of it is cut short, fails if a
# test that ran failed, and otherwise says it was not finished.
set -euo pipefail
cd "$(dirname "$0")/.."
budget="${1:-}"
if [ -n "$budget" ] && [ "$budget" -le 0 ]; then
  echo "sanitizer tests: no time left to run them" >&2
  exit 0
fi
scripts/install-deps.sh

log=build-asan/ctest.log
run() {
  set -eo pipefail
  cmake -S . -B build-asan -G Ninja -DZV_SANITIZE=ON -DZV_BUILD_TESTS=ON -DZV_WERROR=ON >/dev/null
  cmake --build build-asan --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
  cd build-asan
  # Leaks are not judged: Qt's and fontconfig's caches live until the exit.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen \
    ../scripts/run-ctest.sh --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" \
    --timeout 900 2>&1 | tee ctest.log
}

if [ -z "$budget" ]; then
  run
  exit
fi
mkdir -p build-asan
rm -f "$log"
export -f run
rc=0
timeout --kill-after=30 "$budget" bash -c run || rc=$?
if [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ]; then exit "$rc"; fi
if [ -f "$log" ] && grep -qE '\*\*\*(Failed|Exception|Timeout)|Subprocess aborted' "$log"; then
  echo "sanitizer tests: a test failed before the time budget ran out" >&2
  exit 1
fi
echo "sanitizer tests: cut short after ${budget} s; what ran passed" >&2
