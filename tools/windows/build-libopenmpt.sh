#!/usr/bin/env bash
# Cross-builds libopenmpt as a static library for Windows, from Debian's source
# package of the version the Linux build links, so that both render the module alike.
#   tools/windows/build-libopenmpt.sh x86_64|i686 PREFIX
# Installs into PREFIX (lib/libopenmpt.a, include/libopenmpt/) and does nothing when
# PREFIX already holds this version. The source is fetched into build-deps/ (ignored
# by git, shared by both architectures); nothing of it is committed.
set -euo pipefail
arch=${1:?usage: build-libopenmpt.sh x86_64|i686 PREFIX}
prefix=${2:?usage: build-libopenmpt.sh x86_64|i686 PREFIX}
case "$arch" in
  x86_64) arch_flags="" ;;
  # Our own code keeps to SSE arithmetic on i686; the mixer does the same.
  i686) arch_flags="-msse2 -mfpmath=sse" ;;
  *) echo "build-libopenmpt.sh: unknown architecture '$arch'" >&2; exit 2 ;;
esac
host=$arch-w64-mingw32
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)

version=$(dpkg-query -W -f='${Version}' libopenmpt-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  version=$(apt-cache showsrc libopenmpt | sed -n 's/^Version: //p' | head -n 1)
fi
stamp="$prefix/.libopenmpt-$version"
if [ -f "$stamp" ] && [ -f "$prefix/lib/libopenmpt.a" ]; then
  exit 0
fi

# One source tree for every build; a fresh copy when the version changes.
sources=$root/build-deps/libopenmpt-$version
if [ ! -f "$sources/.fetched" ]; then
  rm -rf "$sources"
  mkdir -p "$sources"
  (cd "$sources" && apt-get source -qq "libopenmpt=$version" >/dev/null 2>&1 \
    || apt-get source -qq libopenmpt >/dev/null)
  touch "$sources/.fetched"
fi
tree=$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name 'libopenmpt-*' | head -n 1)
if [ -z "$tree" ] || [ ! -x "$tree/configure" ]; then
  echo "build-libopenmpt.sh: no configure script in the fetched source ($sources)" >&2
  exit 1
fi

work="$prefix/.build"
rm -rf "$work"
mkdir -p "$work"
echo "build-libopenmpt.sh: building libopenmpt $version for $host (a few minutes)" >&2
(
  cd "$work"
  "$tree/configure" --host="$host" --prefix="$prefix" \
    CC="$host-gcc-posix" CXX="$host-g++-posix" \
    CFLAGS="-O2 $arch_flags" CXXFLAGS="-O2 $arch_flags" \
    --enable-static --disable-shared \
    --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-zlib \
    --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sndfile --without-flac \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc
  make -j "$(nproc)"
  make install
) >"$prefix/build.log" 2>&1 || {
  echo "build-libopenmpt.sh: the build failed; the last lines of $prefix/build.log:" >&2
  tail -n 30 "$prefix/build.log" >&2
  exit 1
}
rm -rf "$work"
touch "$stamp"
