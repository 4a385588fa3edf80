#!/usr/bin/env bash
# Applies the house style (.clang-format) to every C and C++ source git tracks.
# With --check nothing is changed: the files that differ are listed and the exit
# code is 1. Tables whose rows line up by hand sit between "clang-format off/on".
set -euo pipefail
cd "$(dirname "$0")/../.."

command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 2; }
# The sources: those git tracks, or outside a checkout every one but the build folders'.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' '*.c')
else
  mapfile -t sources < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print)
fi
if [ "${1:-}" != "--check" ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi
# One clang-format for all files; it names each file that would change.
report=$(clang-format --dry-run "${sources[@]}" 2>&1) || true
[ -z "$report" ] && exit 0
files=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: .*/\1/p' <<<"$report" | sort -u)
if [ -z "$files" ]; then
  echo "$report" >&2  # clang-format itself failed
else
  sed 's/^/format: /; s/$/ differs from the house style (bash tools\/source\/format.sh fixes it)/' <<<"$files" >&2
fi
exit 1
