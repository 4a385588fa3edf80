#!/usr/bin/env bash
# Packs one built tree into a Debian package, as a Debian maintainer's tools would:
# `cmake --install` under /usr into a staging root, the programs stripped, the manual
# pages and the changelog compressed, dependencies found from the programs by
# dpkg-shlibdeps, the control file written by dpkg-gencontrol from
# packaging/debian/, and dpkg-deb to build it.
#   packaging/debian/build-deb.sh BUILD_TREE DEBIAN_ARCH OUTPUT.deb
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(cd "$1" && pwd)
arch=$2
output=$3
package=cracked-by-vardelune
debian=$project/packaging/debian

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$tree/CMakeCache.txt"
}
version=$(dpkg-parsechangelog -l "$debian/changelog" -S Version)
built_version=$(cache_value CMAKE_PROJECT_VERSION)
if [ "$built_version" != "$version" ]; then
    echo "build-deb.sh: $tree builds version '$built_version', packaging/debian/changelog says '$version'" >&2
    exit 1
fi
strip=$(cache_value CMAKE_STRIP)
# dpkg-architecture checks that the compiler targets the architecture asked for.
compiler=$(sed -n 's/^set(CMAKE_C_COMPILER "\(.*\)")$/\1/p' "$tree"/CMakeFiles/*/CMakeCCompiler.cmake | head -n 1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The layout of a Debian source tree: the package's files in debian/PACKAGE/, where
# dpkg-shlibdeps and dpkg-gencontrol look for them, beside debian/control and changelog.
source=$work/source
stage=$source/debian/$package
mkdir -p "$stage"
cp "$debian/control" "$debian/changelog" "$source/debian/"
umask 022
DESTDIR=$stage cmake --install "$tree" --prefix /usr >/dev/null

# What dh_strip removes: symbols, the compiler's comment and notes.
for program in "$stage/usr/games/$package" "$stage/usr/bin/$package-capture"; do
    [ -f "$program" ] || { echo "build-deb.sh: $tree installed no ${program#"$stage"}" >&2; exit 1; }
    "$strip" --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
done
doc=$stage/usr/share/doc/$package
mkdir -p "$doc"
cp "$debian/copyright" "$doc/copyright"
# A native package: its own changelog is the upstream one.
gzip -9nc "$debian/changelog" >"$doc/changelog.gz"
overrides=$stage/usr/share/lintian/overrides
mkdir -p "$overrides"
cp "$debian/lintian-overrides" "$overrides/$package"
find "$stage/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +

mkdir -p "$stage/DEBIAN"
(
    cd "$source"
    # The arm64 programs are read with the cross tools and matched with the arm64
    # libraries of the multiarch install.
    CC=$compiler dpkg-architecture -a "$arch" -c dpkg-shlibdeps -Tdebian/substvars \
        "$stage/usr/games/$package" "$stage/usr/bin/$package-capture"
    CC=$compiler dpkg-architecture -a "$arch" -c dpkg-gencontrol -p"$package" -P"debian/$package" -Tdebian/substvars -fdebian/files
)
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

# The same tree gives the same package: times from the changelog's entry.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
find "$stage" -newermt "@$SOURCE_DATE_EPOCH" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
mkdir -p "$(dirname "$output")"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$output" >/dev/null
echo "$output: $(dpkg-deb -f "$output" Version Architecture Installed-Size | tr '\n' ' ')"
