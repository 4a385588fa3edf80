# The Windows build draws the same frames as the Linux build: checksums of frames at
# the timeline's boundaries and at 3000 times spread up to where the clock wraps.
# Usage: frames.sh WINDOWS_frame_checksums.exe LINUX_frame_checksums
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-frames.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$2" 3000 >"$work/linux.txt"
bash "$(dirname "$0")/wine.sh" "$1" 3000 | tr -d '\r' >"$work/windows.txt"
count=$(wc -l <"$work/linux.txt")
[ "$count" -ge 3000 ] || { echo "FAIL: only $count frames"; exit 1; }
if ! diff -q "$work/linux.txt" "$work/windows.txt" >/dev/null; then
    echo "FAIL: frames differ:"
    diff "$work/linux.txt" "$work/windows.txt" | head -20
    exit 1
fi
echo "$count frames equal"
