#!/usr/bin/env bash
# Cross-builds the intro for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# against Debian's arm64 SDL2 and libopenmpt (multiarch; tools/install-deps.sh installs
# them), into build-arm64/: the intro is build-arm64/app/intro. With --tests the build
# also holds its tests, run under qemu's user-mode emulation (tools/install-deps.sh
# sets it up where this kernel runs no arm64 programs), with the Linux build in build/
# as the frames' reference (it must be built already; tools/run-tests.sh does both).
# Their deadlines are stretched INTRO_EMULATION_SLOWDOWN times (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
flags=(-DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=ON -DINTRO_TESTS=$tests
       -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake")
if [ $tests = ON ]; then
    flags+=(-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/qemu-aarch64-static -DINTRO_HOST_BUILD="$PWD/build"
            -DINTRO_TEST_SLOWDOWN="${INTRO_EMULATION_SLOWDOWN:-4}")
fi
cmake -S . -B build-arm64 -G Ninja "${flags[@]}" >/dev/null
cmake --build build-arm64 -j "$(nproc)"
