#!/usr/bin/env bash
# Fails when a C++ source differs from the project's clang-format style (.clang-format).
# Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
else
  mapfile -t files < <(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' -o -name '*.hpp')
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/format-drift.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/format-drift.$$ | cut -d: -f1 | sort -u | sed 's/^/format drift: /' >&2
  rm -f /tmp/format-drift.$$
  echo "format: run clang-format -i on the files above" >&2
  exit 1
fi
rm -f /tmp/format-drift.$$
echo "format: ${#files[@]} files follow .clang-format"
