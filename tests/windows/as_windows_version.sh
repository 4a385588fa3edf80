#!/usr/bin/env bash
# Runs one end-to-end test script with wine reporting an older Windows as its version,
# so that whatever asks the system for its version takes that system's path:
#   as_windows_version.sh VERSION EXPECTED SCRIPT ARGS...
# VERSION is wine's name for it (winxp, winxp64), EXPECTED what `ver` must then
# print (5.1.2600 for XP, 5.2.3790 for XP x64 and Server 2003). The script's prefix
# (lib.sh) is a copy of the one the test run booted for it (wine_prefixes.sh, which
# checks what `ver` prints), or one made and checked for this test alone outside ctest.
set -euo pipefail
export INTRO_WINDOWS_VERSION="$1 $2"
shift 2
exec bash "$@"
