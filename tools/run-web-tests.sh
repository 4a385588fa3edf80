#!/usr/bin/env bash
# The page's tests: builds it (tools/build-web.sh --tests), runs the core's unit tests
# built for wasm under node, compares the frame checksums of both wasm builds (SIMD
# and portable) with the Linux build's, then tests the page in Debian's headless
# chromium (tests/web/page_test.js). Needs the Linux build in build/ (frame checksums
# and intro-capture for the reference sound).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=web/emscripten-env.sh
source tools/web/emscripten-env.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-web-tests.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
bash tools/build-web.sh --tests | tee "$work/build.txt"
cmake --build build-wasm-portable -j "$(nproc)" --target frame_checksums
ctest --test-dir build-wasm --output-on-failure -j "$(nproc)"

# The build names the file's parts with their sizes, and they add up to the file.
page_bytes=$(stat -c %s dist/intro-web/intro.html)
if awk -v whole="$page_bytes" '
    /^assemble-page.js:/ { listed = 1; next }
    listed && /^  / { n = split($0, f, " +"); raw = f[n - 1]; name = $0
                      sub(/^ +/, "", name); sub(/ +[0-9]+ +[0-9]+$/, "", name)
            if (name == "whole file") total = raw; else { sum += raw; parts++ } }
    END { exit !(parts >= 6 && sum == whole && total == whole) }' "$work/build.txt"; then
  echo "the build prints the page's parts, adding up to its $page_bytes bytes"
else
  echo "FAIL: the build's list of the page's parts does not add up to its $page_bytes bytes"
  failed=1
fi

# The timeline's boundaries and 3000 times spread to where the clock wraps.
build/tests/app/frame_checksums 3000 >"$work/linux.txt"
for wasm in build-wasm build-wasm-portable; do
  node "$wasm/tests/app/frame_checksums.js" 3000 >"$work/wasm.txt"
  if diff -q "$work/linux.txt" "$work/wasm.txt" >/dev/null; then
    echo "$wasm: $(wc -l <"$work/linux.txt") frames equal the Linux build's"
  else
    echo "FAIL: $wasm draws frames unlike the Linux build's:"
    diff "$work/linux.txt" "$work/wasm.txt" | head -10
    failed=1
  fi
done

# In the browser: the boundaries and 300 spread times, and the sound from the start and
# from moments that #t= seeks to (in the song's first round, and an hour on, after many
# rounds from its restart position).
build/tests/app/frame_checksums 300 rgba >"$work/rgba.txt"
sounds=()
for ms in 0 30102 3600000; do
  seconds=5
  [ $ms != 0 ] || seconds=3
  build/tools/capture/intro-capture audio --from $ms --seconds $seconds --out "$work/sound-$ms.wav" >/dev/null
  sounds+=("$ms=$work/sound-$ms.wav")
done
bash tools/web/install-puppeteer.sh
node tests/web/page_test.js dist/intro-web/intro.html "$work/rgba.txt" "${sounds[@]}" || failed=1
exit $failed
