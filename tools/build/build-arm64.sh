#!/usr/bin/env bash
# Cross-builds the intro for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# against Debian's arm64 SDL2 and libopenmpt (multiarch; tools/install-deps.sh installs
# them), into build-arm64/: the intro is build-arm64/app/intro. With --tests the build
# also holds its tests, run under qemu's user-mode emulation (tools/install-deps.sh
# sets it up where this kernel runs no arm64 programs), with the Linux build in build/
# as the frames' reference (it must be built already; tools/run-tests.sh does both).
# Their deadlines are stretched INTRO_EMULATION_SLOWDOWN times (default 4).
set -euo pipefail
cd "$(dirname "$0")/../.."
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
# Presets arm64, which holds the tests; without them no emulator or host build is named.
flags=(-DINTRO_TESTS=$tests -DINTRO_TEST_SLOWDOWN="${INTRO_EMULATION_SLOWDOWN:-4}")
[ $tests = ON ] || flags+=(-DCMAKE_CROSSCOMPILING_EMULATOR= -DINTRO_HOST_BUILD=)
cmake --preset arm64 "${flags[@]}" >/dev/null
cmake --build --preset arm64 -j "$(nproc)"
