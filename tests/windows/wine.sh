#!/usr/bin/env bash
# Runs a Windows program under wine: the emulator of the Windows builds' tests, with
# the 64-bit loader unless WINE_LOADER names another, in a wine prefix of its own (a
# copy of the test run's booted one, prefix.sh) and a virtual X server of its own: the
# first program to need wine's desktop starts it on that display (without one, no
# window can open). Ends the wine session the program began once it has ended
# (wine_session.sh says why).
# Usage: wine.sh PROGRAM.exe ARGS...
set -uo pipefail
export WINEDEBUG=-all
here=$(dirname "$0")
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"
# shellcheck source=prefix.sh
source "$here/prefix.sh"
# shellcheck source=../shell/waits.sh
source "$here/../shell/waits.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-wine.XXXXXX") || exit 1
xvfb_pid=
cleanup() {
    discard_wine_session
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
use_new_prefix "$work/prefix" || exit 1
start_xvfb 24 || exit 1
"${WINE_LOADER:-/usr/lib/wine/wine64}" "$@"
