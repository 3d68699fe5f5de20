#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The benchmarks are built (so they keep compiling) but not run: bench/README.md.
scripts/build.sh -DZV_BUILD_TESTS=ON -DZV_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 600
