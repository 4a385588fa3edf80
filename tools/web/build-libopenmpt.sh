#!/usr/bin/env bash
# Builds libopenmpt as a static WebAssembly library with Debian's emscripten, from
# Debian's source package of the version the Linux build links, so that the page
# renders the module as the desktop does.
#   tools/web/build-libopenmpt.sh PREFIX
# Puts lib/libopenmpt.a and include/libopenmpt/ into PREFIX. A build is kept in the
# third-party cache (tools/cache/third-party-cache.sh), keyed by the source version,
# emcc, the flags, the target and this script, so it runs once per machine (about
# 11 minutes on 2 cores). No emscripten port is used: nothing is downloaded beyond
# the source package.
# Exceptions are not caught in this build (emscripten's default): a throwing error
# path aborts the wasm instance, which the page's sound layer takes as "no sound".
set -euo pipefail
prefix=${1:?usage: build-libopenmpt.sh PREFIX}
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../cache/third-party-cache.sh
source "$root/tools/cache/third-party-cache.sh"
# shellcheck source=emscripten-env.sh
source "$root/tools/web/emscripten-env.sh"

version=$(dpkg-query -W -f='${Version}' libopenmpt-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  version=$(apt-cache showsrc libopenmpt | sed -n 's/^Version: //p' | head -n 1)
fi
configure_flags=(
  CFLAGS=-O2 CXXFLAGS=-O2
  --enable-static --disable-shared
  --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-zlib
  --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sndfile --without-flac
  --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc
)

# Builds into the empty folder $1.
build_libopenmpt() {
  local out=$1 sources tree work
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
  work=$(mktemp -d "${TMPDIR:-/tmp}/libopenmpt-wasm.XXXXXX")
  echo "build-libopenmpt.sh: building libopenmpt $version for wasm32 (about 11 minutes, once per machine)" >&2
  if ! (
    cd "$work" &&
      emconfigure "$tree/configure" --prefix="$out" "${configure_flags[@]}" &&
      emmake make -j "$(nproc)" &&
      emmake make install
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

key="libopenmpt $version for wasm32-unknown-emscripten
emcc: $(compiler_identity emcc)
em++: $(compiler_identity em++)
configure: ${configure_flags[*]}
script: $(sha256sum <"${BASH_SOURCE[0]}" | cut -d" " -f1)"
cached_build libopenmpt-wasm "$key" "$prefix" build_libopenmpt
