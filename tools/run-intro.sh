#!/usr/bin/env bash
# Installs what the intro needs, builds it and runs it in a window. On a machine
# without a display it records the first 40 seconds with intro-capture instead, at
# twice the size (each pixel a 2x2 block, so the video's colours stay sharp), and says
# where the video is. The intro's exit code is passed on.
set -euo pipefail
# The intro (and the demo it starts) runs where the caller is, not in the repo.
caller=$PWD
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
# Only what building and running the intro needs; the tests need much more.
bash tools/install-deps.sh run
echo "run-intro.sh: building the intro (presets intro: no tests, no benchmarks)"
cmake --preset intro >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    cmake --build --preset intro --target intro
    echo "run-intro.sh: starting build/app/intro (Esc ends it)"
    # Esc or closing the window ends it and starts `java demoplayer` in the caller's directory.
    cd "$caller"
    exec "$repo/build/app/intro"
fi
cmake --build --preset intro --target intro-capture
video=$repo/build/intro-first-40s.mp4
echo "run-intro.sh: no display here; recording the first 40 seconds at 640x480"
build/capture/intro-capture video --from 0 --seconds 40 --fps 50 --scale 2 --out "$video"
echo "run-intro.sh: the first 40 seconds are in $video"
