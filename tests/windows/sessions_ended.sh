#!/usr/bin/env bash
# After a Windows build's wine tests (the cleanup of their CTest fixture): no wine
# program runs any more in a prefix under FOLDER, where the tests make theirs. Each
# test ends its wine session before it ends (wine_session.sh); one left running would
# keep on using a processor, and the pipe of whatever started it. Any found is killed
# and named, and the check fails.
#   sessions_ended.sh FOLDER
set -uo pipefail
folder=$1
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
left=$(wine_pids_under "$folder")
# Named first, then killed: the server's end takes the session's other programs along.
for pid in $left; do
    echo "FAIL: still running: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)($(tr '\0' '\n' \
        <"/proc/$pid/environ" 2>/dev/null | grep '^WINEPREFIX='))" >&2
done
for pid in $left; do
    kill -KILL "$pid" 2>/dev/null || true
done
# Folders a test killed at its deadline left; the screenshots failing tests keep stay.
find "$folder" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
[ -z "$left" ] || exit 1
echo "no wine program left running under $folder"
