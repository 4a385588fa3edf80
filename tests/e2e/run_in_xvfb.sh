#!/usr/bin/env bash
# Runs an end-to-end script inside a fresh virtual X server of the given depth.
# Usage: run_in_xvfb.sh DEPTH SCRIPT ARGS...
set -euo pipefail
depth=$1
shift
exec xvfb-run -a -s "-screen 0 1024x768x$depth -nolisten tcp" bash "$@"
