#!/usr/bin/env bash
# scripts/check-format.sh in a scratch repository: a file left unformatted by
# an earlier commit fails the check even when the last commits are clean and
# FORMAT_BASE (as the landing passes it) names a later commit; an uncommitted
# edit fails it too; a formatted tree passes.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
cd "$repo"
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
git init -q -b main .
mkdir scripts
cp "$source_dir/scripts/check-format.sh" scripts/
cp "$source_dir/.clang-format" .
printf 'int One() { return 1; }\n' >one.cpp
git add -A && git commit -qm formatted
printf '#include <vector>\n#include <string>\nint   Two( ) {return 2;}\n' >two.cpp
git add -A && git commit -qm unformatted
printf 'int Three() { return 3; }\n' >three.cpp
git add -A && git commit -qm formatted

fail() { echo "check_format_test: $*" >&2; exit 1; }
expect_failure_naming() {
  local out
  if out=$("$@" 2>&1); then fail "passed; expected it to flag $file"; fi
  grep -q "$file" <<<"$out" || fail "failed without naming $file: $out"
}

file=two.cpp
expect_failure_naming env CI=true scripts/check-format.sh
expect_failure_naming env FORMAT_BASE="$(git rev-parse HEAD~1)" CI=true scripts/check-format.sh
clang-format -i two.cpp
git commit -qam "format two.cpp"
CI=true scripts/check-format.sh >/dev/null || fail "a formatted tree failed"

file=one.cpp
printf 'int   One( ) {return 1;}\n' >one.cpp
expect_failure_naming env CI=true scripts/check-format.sh
echo "check_format_test: passed"
