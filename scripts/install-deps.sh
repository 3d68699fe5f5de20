#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only those missing).
set -euo pipefail
packages=(cmake ninja-build clang libclang-rt-14-dev llvm mold ccache clang-format pkg-config qt6-base-dev libsqlite3-dev sqlite3 libfreexl-dev
  libgtest-dev fonts-wqy-microhei poppler-utils libreoffice-calc-nogui xvfb xauth libx11-dev libxfixes-dev
  libxtst6 openbox qt6-translations-l10n xdg-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
