#!/usr/bin/env bash
# Builds the Linux releases: one Debian package per architecture whose build tree is
# here, dist/cracked-by-vardelune_VERSION_ARCH.deb (each tree's target deb). build/
# (this machine's own architecture) is configured when missing; build-arm64/, the
# 64-bit ARM cross build, is packed when it exists.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/CMakeCache.txt ] || cmake --preset intro >/dev/null
trees=(build)
[ -f build-arm64/CMakeCache.txt ] && trees+=(build-arm64)
version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
mkdir -p dist
for tree in "${trees[@]}"; do
    cmake --build "$tree" -j "$(nproc)" --target deb
    cp "$tree"/cracked-by-vardelune_"$version"_*.deb dist/
done
