#!/usr/bin/env bash
# The wine session a Windows test runs in leaves out wine's services that its prefix
# disables (prefix.sh says why) and still has the service manager: none of the PROGRAMs
# runs. A program's start waits for the manager's auto-start services, so once
# `cmd /c exit` has run, every one of them that is going to run is running.
#   session_services.sh PROGRAM.exe...
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"
# shellcheck source=prefix.sh
source "$here/prefix.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-services.XXXXXX") || exit 1
trap 'discard_wine_session; rm -rf "$work"' EXIT
use_new_prefix "$work/prefix" || exit 1
"${WINE_LOADER:-/usr/lib/wine/wine64}" cmd /c exit </dev/null >/dev/null 2>&1 ||
    { echo "FAIL: cmd /c exit did not run under wine" >&2; exit 1; }
# Each program by its Windows name: wine's command line is the program's own, or under
# user-mode emulation the emulator's and wine's before it.
running=$(for pid in $(wine_session_pids); do
    tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/.*[\\/]//' | grep -i -m 1 '\.exe$'
done | sort)
status=0
grep -qxi services.exe <<<"$running" || { echo "FAIL: no services.exe in the session" >&2; status=1; }
for program in "$@"; do
    if grep -qxi "$program" <<<"$running"; then
        echo "FAIL: $program runs in the session" >&2
        status=1
    fi
done
running=$(paste -sd ' ' <<<"$running")
[ $status -eq 0 ] || { echo "the session ran: $running" >&2; exit 1; }
echo "the session ran $running, none of: $*"
