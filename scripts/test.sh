#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# In CI every C++ file must keep .clang-format.
if [ "${CI:-}" = "true" ]; then
  scripts/check-format.sh
fi
# The benchmarks are built (so they keep compiling) but not run: bench/README.md.
# A warning in our own sources fails the build.
scripts/build.sh -DZV_BUILD_TESTS=ON -DZV_BUILD_BENCH=ON -DZV_WERROR=ON
export QT_QPA_PLATFORM=offscreen
cd build
../scripts/run-ctest.sh --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 600
