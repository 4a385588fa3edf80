#!/usr/bin/env bash
# Builds the intro's page with Debian's emscripten (the wasm preset, build-wasm/):
# dist/intro-web/intro.html, one self-contained file (both builds of the core, one copy
# of the built-in files they share, the sound worklet and its libopenmpt inside) that
# plays from disk (file://) or from any static server, and dist/intro-web.zip holding
# it. Prints the file's parts and their sizes.
#   tools/build/build-web.sh [--tests]
# With --tests the build also has the page's tests (ctest --preset wasm runs them); they
# need the Linux build in build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
[ -f /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake ] ||
  { echo "build-web.sh: no emscripten (bash tools/install-deps.sh test)" >&2; exit 2; }
cmake --preset wasm -DINTRO_TESTS=$tests >/dev/null
cmake --build --preset wasm

out=dist/intro-web
mkdir -p "$out"
cp build-wasm/intro.html "$out/intro.html"
cat build-wasm/intro_parts.txt
rm -f dist/intro-web.zip
(cd dist && zip -q -X intro-web.zip intro-web/intro.html)
echo "build-web.sh: $out/intro.html ($(stat -c %s "$out/intro.html") bytes, $(gzip -9 -c "$out/intro.html" | wc -c) gzipped) and dist/intro-web.zip"
