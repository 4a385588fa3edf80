#!/usr/bin/env bash
# Cross-builds intro.exe and our fmod.dll for 64-bit and 32-bit Windows with mingw-w64
# (the windows-x64 and windows-x86 presets, in build-windows-x64/ and
# build-windows-x86/). Each build makes its release (packaging/windows): the pair,
# with the C and C++ runtime linked in, a read-me and the licences, in a folder and
# zipped; this copies them into dist/: dist/cracked-by-vardelune-VERSION-windows-x64/
# and its .zip, the same for x86.
# The first build of each also builds libopenmpt for it (a few minutes per
# architecture, then taken from the third-party cache).
# With --tests the builds also hold their tests (tools/test/run-windows-tests.sh runs them),
# which use tools of the Linux build in build/, built first; without, the builds are
# of the releases alone. Given architectures (x64, x86), only those are built.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests=OFF
architectures=()
for option in "$@"; do
    case $option in
        --tests) tests=ON ;;
        x64 | x86) architectures+=("$option") ;;
        *) echo "usage: tools/build/build-windows.sh [--tests] [x64] [x86]" >&2; exit 2 ;;
    esac
done
[ ${#architectures[@]} -gt 0 ] || architectures=(x64 x86)
mkdir -p dist
for arch in "${architectures[@]}"; do
    cmake --preset "windows-$arch" -DINTRO_TESTS=$tests >/dev/null
    cmake --build --preset "windows-$arch"
    release=$(sed -n 's/^INTRO_RELEASE_NAME:[A-Z]*=//p' "build-windows-$arch/CMakeCache.txt")
    rm -rf "dist/$release" "dist/$release.zip"
    cp -a "build-windows-$arch/release/$release" "build-windows-$arch/release/$release.zip" dist/
done
