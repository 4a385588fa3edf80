#!/usr/bin/env bash
# Builds the project and runs every test, then cross-builds the Windows intro and
# runs its tests under wine (tools/run-windows-tests.sh), then builds the page and
# runs its tests under node and in headless chromium (tools/run-web-tests.sh), then
# builds the 64-bit ARM intro and runs its tests under emulation
# (tools/run-arm64-tests.sh), then builds the Debian packages and tests them
# (tools/run-linux-package-tests.sh). With --sanitize: the Linux build's tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
# --no-windows, --no-web, --no-arm64 and --no-packages leave those parts out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
# Tests and benchmarks named: tools/run-intro.sh may have configured build/ without them.
flags=(-DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=ON -DINTRO_TESTS=ON -DINTRO_BENCHMARKS=ON)
windows=yes
web=yes
arm64=yes
packages=yes
for option in "$@"; do
  case $option in
    --no-windows) windows=no ;;
    --no-web) web=no ;;
    --no-arm64) arm64=no ;;
    --no-packages) packages=no ;;
  esac
done
if [ "${1:-}" = "--sanitize" ]; then
  windows=no
  web=no
  arm64=no
  packages=no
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
# The end-to-end tests after the others, on a machine no longer busy with them.
test_linux() {
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E '^e2e_'
  ctest --test-dir "$build" --output-on-failure -R '^e2e_'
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
if [ $packages = yes ]; then
  timed_stage "Linux packages and tests" bash tools/run-linux-package-tests.sh
fi
