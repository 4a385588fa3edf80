#!/usr/bin/env bash
# The third-party cache with a stand-in build that counts its runs: reuse, new keys,
# damaged entries, failed builds, two builds at once, and the switch that turns it off.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export INTRO_CACHE_DIR=$scratch/cache
unset INTRO_NO_CACHE
# shellcheck source=../../tools/cache/third-party-cache.sh
source "$repo/tools/cache/third-party-cache.sh"
failures=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

runs=$scratch/runs
: >"$runs"
# The stand-in library: two files, written slowly enough for a second build to overlap.
build_library() {
    echo run >>"$runs"
    mkdir -p "$1/lib"
    sleep "${BUILD_SECONDS:-0}"
    printf 'library for %s\n' "$KEY" >"$1/lib/libthing.a"
    printf 'header\n' >"$1/thing.h"
}
failing_build() {
    echo run >>"$runs"
    printf 'half' >"$1/thing.h"
    false
    touch "$scratch/reached-after-error"
}
run_count() { wc -l <"$runs" | tr -d ' '; }
entry_of() { echo "$INTRO_CACHE_DIR/thing-$(printf '%s' "$1" | sha256sum | cut -c1-16)"; }

KEY="gcc 12, -O2"
cached_build thing "$KEY" "$scratch/prefix1" build_library
check "first use builds" 1 "$(run_count)"
check "the prefix holds the build" "library for gcc 12, -O2" "$(cat "$scratch/prefix1/lib/libthing.a")"
cached_build thing "$KEY" "$scratch/prefix2" build_library
check "the same key is reused" 1 "$(run_count)"
check "a reused build is whole" "header" "$(cat "$scratch/prefix2/thing.h")"

KEY="gcc 13, -O2"
cached_build thing "$KEY" "$scratch/prefix3" build_library
check "another key builds anew" 2 "$(run_count)"
check "the new key's files" "library for gcc 13, -O2" "$(cat "$scratch/prefix3/lib/libthing.a")"

# Damage: a truncated file, a missing file, an added file, lost checksums.
entry=$(entry_of "$KEY")
damage_cases=(
    "truncate -s 3 $entry/files/lib/libthing.a"
    "rm $entry/files/thing.h"
    "touch $entry/files/stray"
    "rm $entry/SHA256SUMS"
)
for damage in "${damage_cases[@]}"; do
    before=$(run_count)
    eval "$damage"
    message=$(cached_build thing "$KEY" "$scratch/prefix4" build_library 2>&1 >/dev/null)
    check "rebuilt after: $damage" $((before + 1)) "$(run_count)"
    check "one line says so after: $damage" 1 "$(grep -c 'damaged' <<<"$message")"
    check "the rebuilt file after: $damage" "library for gcc 13, -O2" "$(cat "$scratch/prefix4/lib/libthing.a")"
done

# A failed build leaves no entry and no half-built folder, and says it failed.
before=$(run_count)
KEY="broken"
cached_build thing "$KEY" "$scratch/prefix5" failing_build 2>/dev/null
check "a failed build fails" 1 "$?"
check "a failed build stops at its first error" no "$([ -e "$scratch/reached-after-error" ] && echo yes || echo no)"
check "a failed build leaves no entry" no "$([ -e "$(entry_of broken)" ] && echo yes || echo no)"
check "a failed build leaves no temporary" 0 "$(find "$INTRO_CACHE_DIR" -maxdepth 1 -name '.building-*' | wc -l)"
cached_build thing "$KEY" "$scratch/prefix5" failing_build 2>/dev/null
check "a failed build is tried again" $((before + 2)) "$(run_count)"

# A build stopped half-way (killed) leaves its folder; the next build of the key clears it.
KEY="interrupted"
stale="$(entry_of "$KEY" | sed 's|/thing-|/.building-thing-|').XXXXXX"
mkdir -p "$stale/files"
cached_build thing "$KEY" "$scratch/prefix9" build_library 2>/dev/null
check "a stopped build's leftovers are cleared" 0 "$(find "$INTRO_CACHE_DIR" -maxdepth 1 -name '.building-*' | wc -l)"

# Two builds at once for one key: one builds, both get the whole result.
before=$(run_count)
KEY="together"
BUILD_SECONDS=1 cached_build thing "$KEY" "$scratch/prefix6" build_library &
BUILD_SECONDS=1 cached_build thing "$KEY" "$scratch/prefix7" build_library &
wait
check "two at once build once" $((before + 1)) "$(run_count)"
check "the first of two is whole" "library for together" "$(cat "$scratch/prefix6/lib/libthing.a")"
check "the second of two is whole" "library for together" "$(cat "$scratch/prefix7/lib/libthing.a")"

# Switched off: builds every time, never reads nor writes the cache.
before=$(run_count)
entries_before=$(ls -A "$INTRO_CACHE_DIR" | wc -l)
KEY="gcc 12, -O2"
INTRO_NO_CACHE=1 cached_build thing "$KEY" "$scratch/prefix8" build_library
INTRO_NO_CACHE=1 cached_build thing "$KEY" "$scratch/prefix8" build_library
check "switched off builds every time" $((before + 2)) "$(run_count)"
check "switched off writes nothing" "$entries_before" "$(ls -A "$INTRO_CACHE_DIR" | wc -l)"
check "switched off still fills the prefix" "header" "$(cat "$scratch/prefix8/thing.h")"

[ $failures -eq 0 ] && echo "third-party cache: all checks passed"
exit $((failures > 0))
