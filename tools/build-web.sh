#!/usr/bin/env bash
# Builds the intro's page with Debian's emscripten: dist/intro-web/intro.html, one
# self-contained file (both builds of the core, one copy of the built-in files they
# share, the sound worklet and its libopenmpt inside) that plays from disk (file://)
# or from any static server, and dist/intro-web.zip holding it. Prints the file's
# parts and their sizes.
#   tools/build-web.sh [--tests]
# The core is built twice: with the renderer's vector kernels for wasm SIMD128
# (build-wasm/) and portable (build-wasm-portable/) for browsers without wasm SIMD;
# the page picks one. With --tests the SIMD build also builds the unit tests.
# libopenmpt for wasm comes from the third-party cache (tools/libopenmpt/build-libopenmpt.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=web/emscripten-env.sh
source tools/web/emscripten-env.sh
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || { echo "build-web.sh: no emscripten (bash tools/install-deps.sh test)" >&2; exit 2; }
libopenmpt=$PWD/build-wasm-deps/libopenmpt
bash tools/libopenmpt/build-libopenmpt.sh wasm32 "$libopenmpt"

configure() {
  local dir=$1
  shift
  # The emulator for the cross-built tests: plain node (emcmake would add a flag
  # today's node refuses).
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR=node \
    -DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=ON "$@" >/dev/null
}
configure build-wasm -DINTRO_WASM_SIMD=ON -DINTRO_TESTS=$tests -DINTRO_WEB_LIBOPENMPT="$libopenmpt"
configure build-wasm-portable -DINTRO_WASM_SIMD=OFF -DINTRO_TESTS=$tests
cmake --build build-wasm -j "$(nproc)"
cmake --build build-wasm-portable -j "$(nproc)" --target intro

out=dist/intro-web
mkdir -p "$out"
node tools/web/assemble-page.js "$out/intro.html" platform/web/page.html platform/web/page.js \
  platform/web/page_sound.js platform/web/page_data.js platform/web/sound_worklet.js build-wasm/entry/intro.js \
  build-wasm-portable/entry/intro.js build-wasm/audio/web/sound_worklet.wasm build-wasm/page_assets.txt
rm -f dist/intro-web.zip
(cd dist && zip -q -X intro-web.zip intro-web/intro.html)
echo "build-web.sh: $out/intro.html ($(stat -c %s "$out/intro.html") bytes, $(gzip -9 -c "$out/intro.html" | wc -c) gzipped) and dist/intro-web.zip"
