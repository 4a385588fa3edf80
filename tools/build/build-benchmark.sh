#!/usr/bin/env bash
# Builds Google Benchmark as a static WebAssembly library with Debian's emscripten,
# from Debian's source package of the version the Linux benchmarks link, so that the
# core's benchmarks run under node (bench/run-web.sh).
#   tools/build/build-benchmark.sh PREFIX
# Puts lib/libbenchmark.a, its headers and its CMake package into PREFIX. Kept in the
# third-party cache (tools/cache/third-party-cache.sh), keyed by the source version,
# emcc, the flags and this script.
set -euo pipefail
prefix=${1:?usage: build-benchmark.sh PREFIX}
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../cache/third-party-cache.sh
source "$root/tools/cache/third-party-cache.sh"
# shellcheck source=emscripten-env.sh
source "$root/tools/build/emscripten-env.sh"

version=$(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  version=$(apt-cache showsrc benchmark | sed -n 's/^Version: //p' | head -n 1)
fi
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake_flags=(
  -DCMAKE_BUILD_TYPE=Release -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_USE_BUNDLED_GTEST=OFF
  -DBENCHMARK_ENABLE_INSTALL=ON -DBUILD_SHARED_LIBS=OFF -DHAVE_STD_REGEX=ON
  # Debian's source asks git for no version; "0.0.0" makes it take the project's own.
  -DGIT_VERSION=0.0.0
)

# Builds into the empty folder $1.
build_benchmark() {
  local out=$1 sources tree work
  sources=$root/build-deps/benchmark-$version
  if [ ! -f "$sources/.fetched" ]; then
    rm -rf "$sources"
    mkdir -p "$sources"
    (cd "$sources" && apt-get source -qq "benchmark=$version" >/dev/null 2>&1 \
      || apt-get source -qq benchmark >/dev/null)
    touch "$sources/.fetched"
  fi
  tree=$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name 'benchmark-*' | head -n 1)
  if [ -z "$tree" ] || [ ! -f "$tree/CMakeLists.txt" ]; then
    echo "build-benchmark.sh: no CMakeLists.txt in the fetched source ($sources)" >&2
    return 1
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/benchmark-wasm.XXXXXX")
  if ! (
    cmake -S "$tree" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$out" \
      "${cmake_flags[@]}" &&
      cmake --build "$work" -j "$(nproc)" &&
      cmake --install "$work"
  ) >"$work.log" 2>&1; then
    echo "build-benchmark.sh: the build failed; the last lines of $work.log:" >&2
    tail -n 30 "$work.log" >&2
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work" "$work.log"
  rm -rf "$out/share/doc" "$out/lib/pkgconfig"
}

key="benchmark $version for wasm32-unknown-emscripten
emcc: $(compiler_identity emcc)
em++: $(compiler_identity em++)
cmake: ${cmake_flags[*]}
script: $(sha256sum <"${BASH_SOURCE[0]}" | cut -d" " -f1)"
cached_build benchmark-wasm "$key" "$prefix" build_benchmark
