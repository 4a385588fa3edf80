#!/usr/bin/env bash
# Builds the project and runs every test, then cross-builds the Windows intro and
# runs its tests under wine (tools/run-windows-tests.sh), then builds the page and
# runs its tests under node and in headless chromium (tools/run-web-tests.sh), then
# cross-builds the 64-bit ARM intro and runs its tests under emulation
# (tools/run-arm64-tests.sh). With
# --sanitize: the Linux build's tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own. --no-windows, --no-web
# and --no-arm64 leave those parts out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
# Tests and benchmarks named: tools/run-intro.sh may have configured build/ without them.
flags=(-DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=ON -DINTRO_TESTS=ON -DINTRO_BENCHMARKS=ON)
windows=yes
web=yes
arm64=yes
for option in "$@"; do
  case $option in
    --no-windows) windows=no ;;
    --no-web) web=no ;;
    --no-arm64) arm64=no ;;
  esac
done
if [ "${1:-}" = "--sanitize" ]; then
  windows=no
  web=no
  arm64=no
  build=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_WERROR=ON -DINTRO_SANITIZE=ON -DINTRO_BENCHMARKS=OFF)
fi
build_linux() {
  cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$build" -j "$(nproc)"
}
# shellcheck source=stage-times.sh
source tools/stage-times.sh
# Under .ci/run the sanitizer pass is one stage of its own there.
# The end-to-end tests that start a virtual X server get one second try: now and then
# the intro cannot open the display its server has just reported ready (seen on an idle
# machine, not yet understood). A real fault fails both times; every other test once.
test_linux() {
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E '^e2e_'
  ctest --test-dir "$build" --output-on-failure -R '^e2e_' --repeat until-pass:2
}
if [ "$build" = build ]; then
  timed_stage "Linux build" build_linux
  timed_stage "Linux tests" test_linux
else
  build_linux
  test_linux
fi
if [ $windows = yes ]; then
  timed_stage "Windows builds and tests" bash tools/run-windows-tests.sh
fi
if [ $web = yes ]; then
  timed_stage "web build and tests" bash tools/run-web-tests.sh
fi
if [ $arm64 = yes ]; then
  timed_stage "arm64 build and tests" bash tools/run-arm64-tests.sh
fi
