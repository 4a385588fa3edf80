#!/usr/bin/env bash
# Cross-builds intro.exe and our fmod.dll for 64-bit and 32-bit Windows with mingw-w64
# (the windows-x64 and windows-x86 presets, in build-windows-x64/ and
# build-windows-x86/). Each build makes its release (packaging/windows): the pair,
# with the C and C++ runtime linked in, a read-me and libopenmpt's licence, in a
# folder and zipped; this copies them into dist/: dist/intro-windows-x64/ and
# dist/intro-windows-x64.zip, dist/intro-windows-x86/ and dist/intro-windows-x86.zip.
# The first build of each also builds libopenmpt for it (a few minutes per
# architecture, then taken from the third-party cache).
# With --tests the builds also hold their tests (tools/test/run-windows-tests.sh runs them),
# which use tools of the Linux build in build/, built first; without, the builds are
# of the releases alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
mkdir -p dist
for arch in x64 x86; do
    cmake --preset "windows-$arch" -DINTRO_TESTS=$tests >/dev/null
    cmake --build --preset "windows-$arch"
    release=build-windows-$arch/release/intro-windows-$arch
    rm -rf "dist/intro-windows-$arch" "dist/intro-windows-$arch.zip"
    cp -a "$release" "$release.zip" dist/
done
