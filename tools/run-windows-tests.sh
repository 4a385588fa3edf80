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
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# The prefix is made once here, not by the first test (it takes a few seconds).
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w
ctest --test-dir build-windows-x64 --output-on-failure -j "$(nproc)"
ctest --test-dir build-windows-x86 --output-on-failure -j "$(nproc)"
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    if [ -e /usr/lib/wine/wine ]; then
        why="this machine cannot run 32-bit programs"
    else
        why="wine's 32-bit loader (wine32) is not installed"
    fi
    echo "32-bit Windows: built and checked; its unit and end-to-end tests were not run: $why."
fi
