#!/usr/bin/env bash
# Builds the Linux releases: one Debian package per architecture whose build tree is
# here, dist/cracked-by-vardelune_VERSION_ARCH.deb. build/ (this machine's own
# architecture) is configured when missing and brought up to date; build-arm64/, the
# 64-bit ARM cross build, is packed when it exists.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
host_arch=$(dpkg --print-architecture)
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=ON >/dev/null
declare -A trees=(["$host_arch"]=build)
[ -f build-arm64/CMakeCache.txt ] && trees[arm64]=build-arm64
for arch in "${!trees[@]}"; do
    tree=${trees[$arch]}
    cmake --build "$tree" -j "$(nproc)" --target intro intro-capture
    bash tools/linux/build-deb.sh "$tree" "$arch" "dist/cracked-by-vardelune_${version}_${arch}.deb"
done
