#!/usr/bin/env bash
# Builds both Windows architectures with their tests and runs them under wine: the
# 64-bit ones with wine64, the 32-bit ones with the 32-bit wine (natively, or under
# user-mode emulation where tools/install-deps.sh set that up), each architecture in
# a temporary wine prefix of its own, with virtual X servers for the end-to-end
# tests. Ends with one line per architecture. Needs the Linux build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build-windows.sh --tests
export WINEDEBUG=-all
prefixes=()
xvfb_pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-windows-tests.XXXXXX")
# shellcheck source=../tests/shell/waits.sh
source tests/shell/waits.sh
# shellcheck source=../tests/windows/wine_session.sh
source tests/windows/wine_session.sh
cleanup() {
    local prefix
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix end_wine_session
        rm -rf "$prefix"
    done
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# Every wine program of the run gets an X display, the unit tests too: the first
# program to need wine's desktop starts it on its display (without one, no window can
# open). The end-to-end tests end that session and begin their own on an X server of
# their own (tests/windows/lib.sh); wine's tests take turns (one resource lock).
start_xvfb 24

status=0
summary=()

# run_architecture ARCH LOADER: the tests of build-windows-ARCH, those that run wine
# programs in a fresh prefix for that loader. A test that fails fails the run.
run_architecture() {
    local arch=$1 loader=$2 build=build-windows-$1 started=$SECONDS how="" left_out=()
    if [ "$arch" = x86 ]; then
        export WINEARCH=win32
        # Further cases of paths its other tests take, the same code at both widths.
        left_out=(-LE same_at_both_widths)
        [ "$(grep -s '^INTRO_TEST_SLOWDOWN:' "$build/CMakeCache.txt" | cut -d= -f2)" = 1 ] ||
            how=" (under user-mode emulation)"
    else
        unset WINEARCH
    fi
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/intro-wineprefix-$arch.XXXXXX")
    export WINEPREFIX
    prefixes+=("$WINEPREFIX")
    # Made once here, not by the first test (it takes seconds, more under emulation).
    "$loader" wineboot --init >/dev/null 2>&1 || true
    timeout 300 /usr/lib/wine/wineserver -w || end_wine_session
    # A second one for the runs with wine reporting Windows XP (tests/windows/as_windows_version.sh).
    INTRO_OLD_WINDOWS_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/intro-wineprefix-$arch-xp.XXXXXX")
    export INTRO_OLD_WINDOWS_PREFIX
    prefixes+=("$INTRO_OLD_WINDOWS_PREFIX")
    WINEPREFIX=$INTRO_OLD_WINDOWS_PREFIX "$loader" wineboot --init >/dev/null 2>&1 || true
    WINEPREFIX=$INTRO_OLD_WINDOWS_PREFIX timeout 300 /usr/lib/wine/wineserver -w ||
        WINEPREFIX=$INTRO_OLD_WINDOWS_PREFIX end_wine_session
    local outcome=passed
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${left_out[@]}" || { status=1; outcome=failed; }
    end_wine_session
    WINEPREFIX=$INTRO_OLD_WINDOWS_PREFIX end_wine_session
    local note=""
    [ ${#left_out[@]} = 0 ] ||
        note=" ($(ctest --test-dir "$build" -N -L same_at_both_widths | sed -n 's/^Total Tests: //p') cases the 64-bit run covers left out)"
    summary+=("Windows $arch$how: its tests $outcome in $((SECONDS - started)) s$note.")
}

run_architecture x64 /usr/lib/wine/wine64
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    run_architecture x86 /usr/lib/wine/wine
else
    # Its static checks alone.
    ctest --test-dir build-windows-x86 --output-on-failure -j "$(nproc)" || status=1
    if [ -e /usr/lib/wine/wine ]; then
        why="this machine runs no 32-bit programs, natively or under emulation"
    else
        why="wine's 32-bit loader (wine32) is not installed"
    fi
    summary+=("32-bit Windows: built and checked; its unit and end-to-end tests were not run: $why (tools/install-deps.sh sets it up).")
fi
printf '%s\n' "${summary[@]}"
exit $status
