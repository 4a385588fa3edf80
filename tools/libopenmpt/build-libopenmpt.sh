#!/usr/bin/env bash
# Builds libopenmpt as a static library for Windows (mingw-w64) or the web (Debian's
# emscripten) from Debian's source package of the version the Linux build links, so
# that every build renders the module as the desktop does.
#   tools/libopenmpt/build-libopenmpt.sh x86_64|i686|wasm32 PREFIX
# Puts lib/libopenmpt.a and include/libopenmpt/ into PREFIX. The library is compiled
# by our own recipe (CMakeLists.txt beside this script) instead of libopenmpt's
# configure and make, several sources per compiler run. A build is kept in the
# third-party cache (tools/cache/third-party-cache.sh), keyed by the source version,
# the compiler, the flags, the target, the recipe and this script, so it runs once per
# machine. The source is fetched into build-deps/ (ignored by git) only when a build
# is needed; no emscripten port is used, nothing else is downloaded.
# The wasm build does not catch exceptions (emscripten's default): a throwing error
# path aborts the wasm instance, which the page's sound layer takes as "no sound".
set -euo pipefail
target=${1:?usage: build-libopenmpt.sh x86_64|i686|wasm32 PREFIX}
prefix=${2:?usage: build-libopenmpt.sh x86_64|i686|wasm32 PREFIX}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../cache/third-party-cache.sh
source "$root/tools/cache/third-party-cache.sh"

arch_flags=""
case "$target" in
  x86_64|i686)
    toolchain=$root/cmake/toolchains/mingw-$target.cmake
    toolchain_files=("$toolchain" "$root/cmake/toolchains/mingw-common.cmake")
    cxx=$target-w64-mingw32-g++-posix
    # Our own code keeps to SSE arithmetic on i686; the mixer does the same.
    [ "$target" = i686 ] && arch_flags="-msse2 -mfpmath=sse"
    ;;
  wasm32)
    # shellcheck source=../build/emscripten-env.sh
    source "$root/tools/build/emscripten-env.sh"
    # Not through ccache, whose base folder would hand the compiler paths relative to
    # this checkout, past the prefix map: the library would name the checkout's folder.
    # The whole library is kept in the third-party cache anyway.
    unset EM_COMPILER_WRAPPER
    toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    toolchain_files=("$toolchain")
    cxx=em++
    ;;
  *) echo "build-libopenmpt.sh: unknown target '$target'" >&2; exit 2 ;;
esac

# The first line: with libopenmpt-dev installed for a second architecture there are two.
version=$(dpkg-query -W -f='${Version}\n' libopenmpt-dev 2>/dev/null | head -n 1 || true)
if [ -z "$version" ]; then
  version=$(apt-cache showsrc libopenmpt | sed -n 's/^Version: //p' | head -n 1)
fi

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
  if [ -z "$tree" ] || [ ! -f "$tree/Makefile.am" ]; then
    echo "build-libopenmpt.sh: no libopenmpt source in the fetched package ($sources)" >&2
    return 1
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/libopenmpt-$target.XXXXXX")
  echo "build-libopenmpt.sh: building libopenmpt $version for $target (a minute or two, once per machine)" >&2
  if ! {
    cmake -S "$here" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DLIBOPENMPT_SOURCE_DIR="$tree" -DLIBOPENMPT_ARCH_FLAGS="$arch_flags" \
      -DCMAKE_INSTALL_PREFIX="$out" &&
      cmake --build "$work" --parallel "$(nproc)" &&
      cmake --install "$work"
  } >"$work.log" 2>&1; then
    echo "build-libopenmpt.sh: the build failed; the last lines of $work.log:" >&2
    tail -n 30 "$work.log" >&2
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work" "$work.log"
}

key="libopenmpt $version for $target
cxx: $(compiler_identity "$cxx")
flags: $arch_flags
toolchain: $(cat "${toolchain_files[@]}" | sha256sum | cut -d" " -f1)
recipe: $(sha256sum <"$here/CMakeLists.txt" | cut -d" " -f1)
script: $(sha256sum <"${BASH_SOURCE[0]}" | cut -d" " -f1)"
cached_build "libopenmpt-$target" "$key" "$prefix" build_libopenmpt
