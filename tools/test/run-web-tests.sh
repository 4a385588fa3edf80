#!/usr/bin/env bash
# The page's tests: builds it with them (tools/build/build-web.sh --tests), then runs them
# with ctest (the wasm preset, build-wasm/): the core's unit tests under node, both
# cores' frames against the Linux build's, the page's list of parts, and the page in
# Debian's headless chromium. Needs the Linux build in build/. Ends with one line: how
# many passed, of how many, and the time.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
bash tools/build/build-web.sh --tests
log=build-wasm/web-tests.log
status=0
ctest --preset wasm -j "$(nproc)" | tee "$log" || status=$?
summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "ctest ended with status $status")
echo "web tests: $summary ($((SECONDS - started)) s with the build)"
exit $status
