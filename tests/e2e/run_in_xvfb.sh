#!/usr/bin/env bash
# Runs an end-to-end script inside a fresh virtual X server of the given depth.
# Usage: run_in_xvfb.sh DEPTH SCRIPT ARGS...
# The server picks a free display number itself (-displayfd), and it has gone, socket
# and lock file removed, before this returns: a server still shutting down would
# otherwise remove the socket of the next test's server on the same number.
set -euo pipefail
depth=$1
shift
scratch=$(mktemp -d)
xvfb_pid=
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap stop_xvfb EXIT
Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "run_in_xvfb: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "run_in_xvfb: Xvfb did not start within 10 s" >&2; exit 1; }
export DISPLAY=":$(head -1 "$scratch/display")"
status=0
bash "$@" || status=$?
exit "$status"
