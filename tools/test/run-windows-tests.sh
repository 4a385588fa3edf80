#!/usr/bin/env bash
# Builds both Windows architectures with their tests (tools/build/build-windows.sh --tests)
# and runs the two architectures' tests, `ctest --preset windows-x64` (under wine64)
# and `ctest --preset windows-x86` (under the 32-bit wine, natively or under user-mode
# emulation): side by side, each with half the processors, or with --one-after-the-other
# in turn, each with all of them. Side by side, the 32-bit build comes first and its
# tests (the longer run, emulated on most machines) start while the 64-bit one builds;
# 64-bit tests that start after the 32-bit ones have ended take all the processors.
# CTest sets up what they need itself: the booted wine
# prefixes the tests copy theirs from, the release zips, the check that no wine
# program is left running. Each line of a run's output starts with its architecture;
# the run ends with one line per architecture. Needs the Linux build in build/.
# An architecture whose wine cannot run here has its programs built and checked but
# not run: with INTRO_REQUIRE_ALL_TOOLS=1 (CI) that fails the run; otherwise the run
# ends by saying on standard error what it left out.
set -euo pipefail
cd "$(dirname "$0")/../.."
side_by_side=yes
for option in "$@"; do
    case $option in
        --one-after-the-other) side_by_side=no ;;
        *) echo "usage: tools/test/run-windows-tests.sh [--one-after-the-other]" >&2; exit 2 ;;
    esac
done
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-windows-tests.XXXXXX")
trap 'rm -rf "$work"' EXIT

cached() {
    sed -n "s/^$2:[A-Z]*=//p" "build-windows-$1/CMakeCache.txt"
}

# run_architecture ARCH JOBS [NICENESS]: its test preset; its exit code and time into
# $work/ARCH.
run_architecture() {
    local arch=$1 started=$SECONDS status=0
    nice -n "${3:-0}" ctest --preset "windows-$arch" -j "$2" 2>&1 | sed -u "s/^/$arch: /" || status=$?
    echo "$status $((SECONDS - started))" >"$work/$arch"
}
# The end-to-end tests look at the picture at moments of the intro's timeline, which
# a starved program misses; each has the processors its run is given to itself.
# Side by side, each run has half of them (one test at a time on two cores), and the
# 32-bit one, its deadlines stretched where it is emulated, a lower priority.
processors=$(nproc)
if [ $side_by_side = yes ]; then
    half=$((processors / 2 > 0 ? processors / 2 : 1))
    bash tools/build/build-windows.sh --tests x86
    run_architecture x86 "$half" 10 &
    # The 64-bit build takes the other half, at the tests' priority: above the
    # checked builds compiling in the background (niceness 19), which at 19 itself it
    # shared a cold machine with and took three times as long. A build that fails ends
    # the run once the tests are done, its tests not run.
    built=0
    CMAKE_BUILD_PARALLEL_LEVEL=$half nice -n 10 bash tools/build/build-windows.sh --tests x64 || built=$?
    if [ "$built" = 0 ]; then
        # On a cold machine the 32-bit tests may be over by now.
        jobs=$half
        [ ! -e "$work/x86" ] || jobs=$processors
        run_architecture x64 "$jobs"
    else
        echo "$built -" >"$work/x64"
    fi
    wait
else
    bash tools/build/build-windows.sh --tests
    run_architecture x64 "$processors"
    run_architecture x86 "$processors"
fi

status=0
left_out=()
for arch in x64 x86; do
    read -r code seconds <"$work/$arch"
    if [ "$seconds" = - ]; then
        echo "Windows $arch: its build failed; its tests were not run."
        status=1
        continue
    fi
    outcome=passed
    [ "$code" = 0 ] || { outcome=failed; status=1; }
    unavailable=$(cached "$arch" INTRO_WINE_UNAVAILABLE)
    if [ -n "$unavailable" ]; then
        echo "Windows $arch: built and checked ($outcome); its unit and end-to-end tests were not run: $unavailable."
        left_out+=("Windows $arch's unit and end-to-end tests: $unavailable")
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
if [ ${#left_out[@]} -gt 0 ]; then
    if [ "${INTRO_REQUIRE_ALL_TOOLS:-}" = 1 ]; then
        printf 'FAIL: not run, and every test must run here (INTRO_REQUIRE_ALL_TOOLS=1): %s\n' "${left_out[@]}" >&2
        status=1
    else
        printf 'WARNING: this run left out %s\n' "${left_out[@]}" >&2
    fi
fi
exit $status
