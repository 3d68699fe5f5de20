#!/usr/bin/env bash
# Checks the C++ files changed since a base commit against .clang-format
# (clang-format --dry-run -Werror). The base is FORMAT_BASE when set, else the
# merge base with main on a branch with commits of its own, else the previous
# commit. Without a
# base (the first commit, or a shallow clone of one commit) nothing is
# checked. Uncommitted changes are checked too.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed" >&2
  [ "${CI:-}" = "true" ] && exit 1
  exit 0
fi

base="${FORMAT_BASE:-}"
if [ -z "$base" ]; then
  branch=$(git rev-parse --abbrev-ref HEAD 2>/dev/null || true)
  if [ "$branch" != "main" ] && git rev-parse -q --verify main >/dev/null; then
    base=$(git merge-base main HEAD 2>/dev/null || true)
    # A branch with nothing of its own beyond main: its last commit is checked.
    [ "$base" = "$(git rev-parse HEAD)" ] && base=""
  fi
  if [ -z "$base" ] && git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then
    base=$(git rev-parse 'HEAD~1')
  fi
fi
if [ -z "$base" ]; then
  echo "check-format: no previous commit to compare with; nothing checked"
  exit 0
fi

mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ file changed since $(git rev-parse --short "$base")"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check-format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "check-format: ${#files[@]} changed files formatted"
