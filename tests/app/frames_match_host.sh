# A build for another processor draws the same frames as the host's build: checksums
# of frames at the timeline's boundaries and at 3000 times spread up to where the clock
# wraps, the host's at its own highest level, this build's at the level named.
# Usage: frames_match_host.sh HOST_frame_checksums LEVEL COMMAND...
set -euo pipefail
host=$1
level=$2
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-frames.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$host" 3000 >"$work/host.txt"
"$@" --level "$level" 3000 >"$work/this.txt"
count=$(wc -l <"$work/host.txt")
[ "$count" -ge 3000 ] || { echo "FAIL: only $count frames"; exit 1; }
if ! diff -q "$work/host.txt" "$work/this.txt" >/dev/null; then
    echo "FAIL: frames at level $level differ from the host build's:"
    diff "$work/host.txt" "$work/this.txt" | head -20
    exit 1
fi
echo "$count frames equal at level $level"
