#!/usr/bin/env bash
# Runs one end-to-end test script with wine reporting an older Windows as its version,
# so that whatever asks the system for its version takes that system's path:
#   as_windows_version.sh VERSION EXPECTED SCRIPT ARGS...
# VERSION is wine's name for it (winxp, winxp64), EXPECTED what `ver` must then
# print (5.1.2600 for XP, 5.2.3790 for XP x64 and Server 2003). The prefix is the one
# tools/run-windows-tests.sh boots for this (INTRO_OLD_WINDOWS_PREFIX), else one made
# here for this test alone; the caller's WINEARCH picks 32 or 64 bits.
set -euo pipefail
version=$1
expected=$2
shift 2
export WINEDEBUG=-all
loader=${WINE_LOADER:-/usr/lib/wine/wine64}
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
own_prefix=
if [ -n "${INTRO_OLD_WINDOWS_PREFIX:-}" ]; then
    export WINEPREFIX=$INTRO_OLD_WINDOWS_PREFIX
else
    own_prefix=$(mktemp -d "${TMPDIR:-/tmp}/intro-wine-$version.XXXXXX")
    if [ -z "${WINEARCH:-}" ] && [ "$loader" = /usr/lib/wine/wine ]; then export WINEARCH=win32; fi
    export WINEPREFIX=$own_prefix
    trap 'end_wine_session; rm -rf "$own_prefix"' EXIT
    "$loader" wineboot --init >/dev/null 2>&1 || true
fi
"$loader" reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null 2>&1 ||
    { echo "FAIL: wine would not take $version as its version" >&2; exit 1; }
reported=$("$loader" cmd /c ver 2>/dev/null | tr -d '\r' | grep -o '[0-9][0-9.]*[0-9]' | head -n 1 || true)
[ "$reported" = "$expected" ] ||
    { echo "FAIL: wine reports Windows ${reported:-nothing}, not $expected ($version)" >&2; exit 1; }
echo "wine reports Windows $reported ($version)"
bash "$@"
