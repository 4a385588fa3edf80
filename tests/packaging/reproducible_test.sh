#!/usr/bin/env bash
# A release artifact made again from the same sources in another folder, at another
# time, by the release preset, is the same file byte for byte: nothing of the
# checkout's path, the build folder or the clock gets into it.
#   tests/packaging/reproducible_test.sh PRESET ARTIFACT REFERENCE
# ARTIFACT: the file the preset's build makes, relative to its build folder; REFERENCE:
# the same artifact from this checkout's build.
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
preset=$1
artifact=$2
reference=$(readlink -f "$3")
# A folder whose path has another length, so that a path left in would move bytes too.
other=$(mktemp -d "${TMPDIR:-/tmp}/intro-elsewhere-XXXXXXXXXXXX")
trap 'rm -rf "$other"' EXIT
# The checkout's files as they are now, committed or not.
(cd "$project" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar --create --file=- --ignore-failed-read) | tar --extract --directory="$other"
binary_dir=$(cd "$other" && cmake --preset "$preset" 2>/dev/null | sed -n 's/^-- Build files have been written to: //p')
[ -n "$binary_dir" ] || { echo "FAIL: cmake --preset $preset did not configure in $other"; exit 1; }
(cd "$other" && cmake --build --preset "$preset" >"$other/build.log" 2>&1) ||
    { tail -n 30 "$other/build.log"; echo "FAIL: the $preset build in $other failed"; exit 1; }
made=$binary_dir/$artifact
if cmp -s "$made" "$reference"; then
    echo "$(basename "$reference"): made again in $other by $preset, the same $(stat -c %s "$made") bytes: ok"
else
    echo "FAIL: $(basename "$reference") made again in $other by $preset differs: $(cmp "$made" "$reference" 2>&1 | head -n 1)"
    exit 1
fi
