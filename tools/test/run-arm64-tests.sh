#!/usr/bin/env bash
# Cross-builds the 64-bit ARM intro with its tests (tools/build/build-arm64.sh --tests) and
# runs them under qemu's user-mode emulation: the core's unit tests, the frames at the
# NEON and the portable level against the Linux build's in build/ (built already), and
# the intro end to end under a virtual X server, and its Debian package beside this
# machine's. Options are ctest's (e.g. -LE packages). Ends with one line saying how it went.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
bash tools/build/build-arm64.sh --tests
status=0
ctest --preset arm64 -j "$(nproc)" "$@" || status=1
echo "arm64: $(ctest --test-dir build-arm64 -N | sed -n 's/^Total Tests: //p') tests under user-mode emulation, $([ $status = 0 ] && echo passed || echo "some failed"); they took $((SECONDS - started)) s."
exit $status
