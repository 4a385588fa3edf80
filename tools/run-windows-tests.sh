#!/usr/bin/env bash
# Builds both Windows architectures with their tests (tools/build-windows.sh --tests)
# and runs the two architectures' tests, `ctest --preset windows-x64` (under wine64)
# and `ctest --preset windows-x86` (under the 32-bit wine, natively or under user-mode
# emulation): one after the other, or with --side-by-side both at once. CTest sets up what they need itself: the booted wine
# prefixes the tests copy theirs from, the release zips, the check that no wine
# program is left running. Each line of a run's output starts with its architecture;
# the run ends with one line per architecture. Needs the Linux build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
side_by_side=no
for option in "$@"; do
    case $option in
        --side-by-side) side_by_side=yes ;;
        *) echo "usage: tools/run-windows-tests.sh [--side-by-side]" >&2; exit 2 ;;
    esac
done
bash tools/build-windows.sh --tests
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-windows-tests.XXXXXX")
trap 'rm -rf "$work"' EXIT

cached() {
    sed -n "s/^$2:[A-Z]*=//p" "build-windows-$1/CMakeCache.txt"
}

# run_architecture ARCH [NICENESS]: its test preset; its exit code and time into $work/ARCH.
run_architecture() {
    local arch=$1 started=$SECONDS status=0
    nice -n "${2:-0}" ctest --preset "windows-$arch" -j "$(nproc)" 2>&1 | sed -u "s/^/$arch: /" || status=$?
    echo "$status $((SECONDS - started))" >"$work/$arch"
}
# The end-to-end tests look at the picture at moments of the intro's timeline, which
# a starved program misses. Side by side, the 32-bit run's deadlines are stretched for
# emulation and its programs take what processor time the 64-bit ones leave; on a
# busy two-core machine the 64-bit ones still missed such moments, so one after the
# other is the default.
if [ $side_by_side = yes ]; then
    run_architecture x64 &
    run_architecture x86 10 &
    wait
else
    run_architecture x64
    run_architecture x86
fi

status=0
for arch in x64 x86; do
    read -r code seconds <"$work/$arch"
    outcome=passed
    [ "$code" = 0 ] || { outcome=failed; status=1; }
    unavailable=$(cached "$arch" INTRO_WINE_UNAVAILABLE)
    if [ -n "$unavailable" ]; then
        echo "Windows $arch: built and checked ($outcome); its unit and end-to-end tests were not run: $unavailable."
        continue
    fi
    how=""
    [ "$(cached "$arch" INTRO_TEST_SLOWDOWN)" = 1 ] || how=" (under user-mode emulation)"
    note=""
    if [ "$arch" = x86 ]; then
        # Further cases of paths its other tests take, the same code at both widths.
        note=" ($(ctest --test-dir build-windows-x86 -N -L same_at_both_widths | sed -n 's/^Total Tests: //p') cases the 64-bit run covers left out)"
    fi
    echo "Windows $arch$how: its tests $outcome in $seconds s$note."
done
exit $status
