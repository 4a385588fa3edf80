#!/usr/bin/env bash
# Cross-builds intro.exe and our fmod.dll for 64-bit and 32-bit Windows with mingw-w64
# and puts each pair, with the C and C++ runtime linked in, a read-me and libopenmpt's
# licence, into dist/intro-windows-x64/ and dist/intro-windows-x86/, and zips each
# folder into dist/intro-windows-x64.zip and dist/intro-windows-x86.zip, the releases.
# The first build of each also builds libopenmpt for it (a few minutes per architecture).
# With --tests the builds also hold their tests, run under wine where a loader for
# the architecture works here (wine64; the 32-bit wine, natively or under user-mode
# emulation), using tools of the Linux build in build/, which must be built already
# (tools/run-tests.sh does both and runs them). Under emulation the tests' deadlines
# are stretched INTRO_EMULATION_SLOWDOWN times (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
root=$PWD
# An enabled binfmt_misc entry hands 32-bit x86 programs to qemu (it takes precedence
# over the kernel's own loader).
i386_is_emulated() {
    local entry
    for entry in /proc/sys/fs/binfmt_misc/*; do
        [ "$(head -n 1 "$entry" 2>/dev/null)" = enabled ] && grep -q '^interpreter .*qemu-i386' "$entry" && return 0
    done
    return 1
}
for arch in x64 x86; do
    case $arch in
        x64) toolchain=mingw-x86_64 loader=/usr/lib/wine/wine64 strip=x86_64-w64-mingw32-strip ;;
        x86) toolchain=mingw-i686 loader=/usr/lib/wine/wine strip=i686-w64-mingw32-strip ;;
    esac
    flags=(-DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=ON -DINTRO_TESTS=$tests
           -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake")
    # Test programs run where a wine loader for the architecture works here.
    emulator=
    slowdown=1
    if [ $tests = ON ] && "$loader" --version >/dev/null 2>&1; then
        emulator="/usr/bin/env;WINE_LOADER=$loader;bash;$root/tests/windows/wine.sh"
        if [ $arch = x86 ] && i386_is_emulated; then
            slowdown=${INTRO_EMULATION_SLOWDOWN:-4}
        fi
    fi
    flags+=(-DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DINTRO_HOST_BUILD="$root/build"
            -DINTRO_TEST_SLOWDOWN="$slowdown")
    cmake -S . -B "build-windows-$arch" -G Ninja "${flags[@]}" >/dev/null
    cmake --build "build-windows-$arch" -j "$(nproc)"
    rm -rf "dist/intro-windows-$arch"
    mkdir -p "dist/intro-windows-$arch"
    # Without its symbols: they are of no use to the user and more than half its size.
    "$strip" -o "dist/intro-windows-$arch/intro.exe" "build-windows-$arch/app/intro.exe"
    # With our fmod.dll, a read-me and libopenmpt's licence, zipped: the release.
    bash tools/windows/package-release.sh "build-windows-$arch" "dist/intro-windows-$arch"
done
