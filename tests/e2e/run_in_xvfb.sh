#!/usr/bin/env bash
# Runs an end-to-end script inside a fresh virtual X server of the given depth.
# Usage: run_in_xvfb.sh DEPTH SCRIPT ARGS...
# The server is gone, socket and lock file removed, before this returns: a server
# still shutting down would otherwise remove the socket of the next test's server.
set -euo pipefail
depth=$1
shift
work=$(mktemp -d)
xvfb_pid=
. "$(dirname "${BASH_SOURCE[0]}")/../shell/waits.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$depth"
status=0
bash "$@" || status=$?
exit "$status"
