#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DZV_BUILD_TESTS=OFF
exec build/bin/zenvar
