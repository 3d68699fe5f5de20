#!/usr/bin/env bash
# Checks every tracked C++ file (*.cpp, *.h) against .clang-format
# (clang-format --dry-run -Werror), as it stands in the working tree, so
# uncommitted edits are checked too. The whole tree takes a few seconds, and
# checking all of it means no file slips through because it changed in an
# earlier commit than the one compared with. FORMAT_BASE, which once narrowed
# the check to the files changed since that commit, is accepted and ignored.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed" >&2
  [ "${CI:-}" = "true" ] && exit 1
  exit 0
fi

files=()
while IFS= read -r -d '' file; do
  # A tracked file deleted in the working tree has nothing to check.
  [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no tracked C++ file"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check-format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
