#!/usr/bin/env bash
# Cross-builds libopenmpt as a static library for Windows, from Debian's source
# package of the version the Linux build links, so that both render the module alike.
#   tools/windows/build-libopenmpt.sh x86_64|i686 PREFIX
# Puts lib/libopenmpt.a and include/libopenmpt/ into PREFIX. A build is kept in the
# third-party cache (tools/cache/third-party-cache.sh), keyed by the source version,
# the compilers, the flags, the target and this script, so it runs once per machine.
# The source is fetched into build-deps/ (ignored by git) only when a build is needed.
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
cc=$host-gcc-posix
cxx=$host-g++-posix
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../cache/third-party-cache.sh
source "$root/tools/cache/third-party-cache.sh"

version=$(dpkg-query -W -f='${Version}' libopenmpt-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  version=$(apt-cache showsrc libopenmpt | sed -n 's/^Version: //p' | head -n 1)
fi
configure_flags=(
  --host="$host" CC="$cc" CXX="$cxx" CFLAGS="-O2 $arch_flags" CXXFLAGS="-O2 $arch_flags"
  --enable-static --disable-shared
  --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-zlib
  --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sndfile --without-flac
  --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc
)

# Builds into the empty folder $1.
build_libopenmpt() {
  local out=$1 sources tree work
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
    return 1
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/libopenmpt-$arch.XXXXXX")
  echo "build-libopenmpt.sh: building libopenmpt $version for $host (a few minutes, once per machine)" >&2
  if ! (
    cd "$work"
    "$tree/configure" --prefix="$out" "${configure_flags[@]}"
    make -j "$(nproc)"
    make install
  ) >"$work.log" 2>&1; then
    echo "build-libopenmpt.sh: the build failed; the last lines of $work.log:" >&2
    tail -n 30 "$work.log" >&2
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work" "$work.log"
  # Only the library and its headers are used; the rest names the folder it was built in.
  rm -rf "$out/lib/pkgconfig" "$out/share" "$out"/lib/*.la
}

key="libopenmpt $version for $host
cc: $(compiler_identity "$cc")
cxx: $(compiler_identity "$cxx")
configure: ${configure_flags[*]}
script: $(sha256sum <"${BASH_SOURCE[0]}" | cut -d" " -f1)"
cached_build "libopenmpt-$arch" "$key" "$prefix" build_libopenmpt
