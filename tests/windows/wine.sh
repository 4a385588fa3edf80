#!/usr/bin/env bash
# Runs a Windows program under wine: the emulator of the Windows builds' tests,
# with the 64-bit loader unless WINE_LOADER names another. Uses $WINEPREFIX when the caller has one ready (the test
# run's own); otherwise makes a temporary one for this program alone. Ends the wine
# session the program began once it has ended (wine_session.sh says why).
# Usage: wine.sh PROGRAM.exe ARGS...
set -uo pipefail
export WINEDEBUG=-all
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
own_prefix=
if [ -z "${WINEPREFIX:-}" ]; then
    own_prefix=$(mktemp -d "${TMPDIR:-/tmp}/intro-wine.XXXXXX")
    export WINEPREFIX=$own_prefix
fi
"${WINE_LOADER:-/usr/lib/wine/wine64}" "$@"
status=$?
end_wine_session
if [ -n "$own_prefix" ]; then
    rm -rf "$own_prefix"
fi
exit $status
