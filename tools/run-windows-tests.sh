#!/usr/bin/env bash
# Builds both Windows architectures with their tests and runs them: the 64-bit ones
# under wine64, with one temporary wine prefix for the whole run and virtual X
# servers for the end-to-end tests; the 32-bit build's static checks, and its runs
# where this machine can run 32-bit programs. Needs the Linux build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build-windows.sh --tests
export WINEDEBUG=-all
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/intro-wineprefix.XXXXXX")
export WINEPREFIX
xvfb_pid=
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
# Every wine program of the run gets an X display, the unit tests too: the first
# program to need wine's desktop starts it on its display, and a desktop started
# without one would hide the windows of the end-to-end tests, which run at the same
# time on virtual X servers of their own.
exec 9>"$WINEPREFIX.display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$WINEPREFIX.display" ] && break; sleep 0.1; done
exec 9>&-
DISPLAY=":$(head -1 "$WINEPREFIX.display")"
export DISPLAY
rm -f "$WINEPREFIX.display"
# The prefix is made once here, not by the first test (it takes a few seconds).
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w
# A test that fails is run once more: wine's start-up and its Direct3D layer wait on
# the X server, and on a busy machine an end-to-end deadline can pass before the
# window shows. A real fault fails both times.
ctest --test-dir build-windows-x64 --output-on-failure -j "$(nproc)" --repeat until-pass:2
ctest --test-dir build-windows-x86 --output-on-failure -j "$(nproc)" --repeat until-pass:2
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    if [ -e /usr/lib/wine/wine ]; then
        why="this machine cannot run 32-bit programs"
    else
        why="wine's 32-bit loader (wine32) is not installed"
    fi
    echo "32-bit Windows: built and checked; its unit and end-to-end tests were not run: $why."
fi
