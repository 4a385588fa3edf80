#!/usr/bin/env bash
# Makes the release of the checked-out commit: dist/release-VERSION/ with both Windows
# zips, both Debian packages, the page, a source archive, the release notes (the
# changelog's entry) and SHA256SUMS over them, every name with the version. Each is
# built in build-PRESET/ by its release preset (only what changed since the last run),
# dated the changelog's entry (SOURCE_DATE_EPOCH), so the same commit gives the same
# bytes from any checkout at any time. Refuses a tree with uncommitted changes, and a
# version or date on which CMakeLists.txt, the changelog and the AppStream data differ.
#   bash tools/release.sh
# Needs what `bash tools/install-deps.sh all` installs.
set -euo pipefail
cd "$(dirname "$0")/.."
name=cracked-by-vardelune
changelog=packaging/debian/changelog
metainfo=packaging/linux/$name.metainfo.xml.in

fail() {
    echo "release.sh: $*" >&2
    exit 1
}

changes=$(git status --porcelain)
[ -z "$changes" ] || fail "uncommitted changes; a release is made of a commit alone:
$changes"

version=$(sed -n 's/^project([A-Za-z_]* VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
# The AppStream file takes the version from the build (@PROJECT_VERSION@) unless written out.
appstream_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$appstream_version" != "@PROJECT_VERSION@" ] || appstream_version=$version
[ -n "$version" ] && [ "$version" = "$changelog_version" ] && [ "$version" = "$appstream_version" ] ||
    fail "the versions differ: CMakeLists.txt '$version', $changelog '$changelog_version', $metainfo '$appstream_version'"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
release_date=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)
appstream_date=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$appstream_date" = "$release_date" ] ||
    fail "the release dates differ: $changelog $release_date, $metainfo '$appstream_date'"

[ "$(dpkg --print-architecture)" = amd64 ] || fail "the packages are made on amd64"

out=dist/release-$version
rm -rf "$out"
mkdir -p "$out"

# build PRESET WHAT: configures and builds a release preset, its output in a log in its
# folder (build-PRESET/release.log, ignored by git as the folder is) that is shown when
# it fails.
build() {
    local log=build-$1/release.log
    mkdir -p "build-$1"
    echo "release.sh: building $2 ($1)"
    if ! { cmake --preset "$1" && cmake --build --preset "$1" -j "$(nproc)"; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        fail "the $1 build failed; its log: $log"
    fi
}

for arch in x64 x86; do
    build "release-windows-$arch" "the $arch Windows zip"
    cp "build-release-windows-$arch/release/$name-$version-windows-$arch.zip" "$out/"
done
for preset in release-linux release-arm64; do
    build "$preset" "the ${preset#release-} Debian package"
    cp build-"$preset"/"${name}_${version}"_*.deb "$out/"
done
build release-wasm "the page"
cp build-release-wasm/intro.html "$out/$name-$version.html"

echo "release.sh: packing the source"
# git's own tar (times from the commit), compressed without a name or time of its own.
git archive --format=tar --prefix="$name-$version/" HEAD | gzip -9n >"$out/$name-$version.tar.gz"

# The notes: the changelog's entry for this version.
{
    echo "Cracked by Vardelune $version ($release_date)"
    echo
    awk 'NR > 1 && /^ -- / { exit } NR > 1 && NF { sub(/^  /, ""); print }' "$changelog"
    echo
    echo "The files and their SHA-256 sums are in SHA256SUMS."
} >"$out/$name-$version-notes.txt"

(cd "$out" && LC_ALL=C ls | grep -vx SHA256SUMS | xargs sha256sum >SHA256SUMS)

echo
echo "release.sh: $out/"
(cd "$out" && LC_ALL=C ls | while read -r file; do
    printf '  %-48s %10s bytes\n' "$file" "$(stat -c %s "$file")"
done)
