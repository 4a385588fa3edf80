#!/usr/bin/env bash
# Builds the project and runs every test: the Linux build's (presets linux, with this
# machine's Debian package), then the Windows builds' under wine
# (tools/test/run-windows-tests.sh), the page's under node and headless chromium
# (tools/test/run-web-tests.sh), and the 64-bit ARM build's under emulation, with its package
# (tools/test/run-arm64-tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
usage: tools/run-tests.sh [--sanitize] [--no-windows] [--no-web] [--no-arm64] [--no-packages]
  (no option)    every build and its tests
  --sanitize     only the Linux build's tests, under AddressSanitizer and
                 UndefinedBehaviorSanitizer, in build-sanitize/
  --no-windows, --no-web, --no-arm64, --no-packages
                 leave that part out
  --list         print the stages the other options choose, and run nothing
  --help         this text
EOF
}

sanitize=no
windows=yes
web=yes
arm64=yes
packages=yes
list=no
for option in "$@"; do
    case $option in
        --sanitize) sanitize=yes ;;
        --no-windows) windows=no ;;
        --no-web) web=no ;;
        --no-arm64) arm64=no ;;
        --no-packages) packages=no ;;
        --list) list=yes ;;
        --help | -h) usage; exit 0 ;;
        *) echo "run-tests.sh: unknown option '$option'" >&2; usage >&2; exit 2 ;;
    esac
done
preset=linux
if [ $sanitize = yes ]; then
    preset=sanitize
    # Its build has no package tests.
    windows=no web=no arm64=no
fi
jobs=$(nproc)
ctest_options=()
[ $packages = yes ] || ctest_options=(-LE packages)
if [ $list = yes ]; then
    echo "$preset build and tests${ctest_options[*]:+ (ctest ${ctest_options[*]})}"
    [ $windows = no ] || echo "Windows builds and tests"
    [ $web = no ] || echo "web build and tests"
    [ $arm64 = no ] || echo "arm64 build and tests"
    exit 0
fi

# shellcheck source=test/stage-times.sh
source tools/test/stage-times.sh
build_linux() {
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
}
# The tests that need a display or the whole machine say so themselves (resource
# locks, processors), so one pass runs them all.
test_linux() {
    ctest --preset "$preset" -j "$jobs" "${ctest_options[@]}"
}
# Under .ci/run the packages of the Windows, page and arm64 builds install beside the
# Linux stages: wait for them, say what they changed, then install again as a run of
# its own would (nothing left to do, or the failure shown here).
cross_packages() {
    while [ -e "$INTRO_CROSS_PACKAGES_PENDING" ]; do
        sleep 1
    done
    cat "$INTRO_CROSS_PACKAGES_LOG" 2>/dev/null || true
    bash tools/install-deps.sh test-cross
}
if [ $sanitize = no ]; then
    timed_stage "Linux build" build_linux
    timed_stage "Linux tests" test_linux
    if [ -n "${INTRO_CROSS_PACKAGES_PENDING:-}" ] && [ "$windows$web$arm64" != nonono ]; then
        timed_stage "packages for Windows, web, arm64" cross_packages
    fi
    # The page and the arm64 build compile while the Windows tests run; their stages
    # then find them built. Both need the Linux build in build/ (their tests' reference).
    # shellcheck source=build/background-builds.sh
    source tools/build/background-builds.sh
    trap stop_background_builds EXIT
    [ $web = no ] || build_in_background web bash tools/build/build-web.sh --tests
    [ $arm64 = no ] || build_in_background arm64 bash tools/build/build-arm64.sh --tests
else
    # Under .ci/run the sanitizer pass is one stage of its own there.
    build_linux
    test_linux
fi
if [ $windows = yes ]; then
    timed_stage "Windows builds and tests" bash tools/test/run-windows-tests.sh
fi
web_tests() {
    wait_for_background_build web
    bash tools/test/run-web-tests.sh
}
arm64_tests() {
    wait_for_background_build arm64
    bash tools/test/run-arm64-tests.sh "${ctest_options[@]}"
}
if [ $web = yes ]; then
    timed_stage "web build and tests" web_tests
fi
if [ $arm64 = yes ]; then
    timed_stage "arm64 build and tests" arm64_tests
fi
