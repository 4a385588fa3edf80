#!/usr/bin/env bash
# Installs what the intro needs, builds it and runs it in a window. On a machine
# without a display it records the first 40 seconds with intro-capture instead and
# says where the video is. The intro's exit code is passed on.
set -euo pipefail
# The intro (and the demo it starts) runs where the caller is, not in the repo.
caller=$PWD
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
# Only what building and running the intro needs; the tests need much more.
bash tools/install-deps.sh run
# No tests or benchmarks: their libraries are not installed for a run.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DINTRO_TESTS=OFF -DINTRO_BENCHMARKS=OFF >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    cmake --build build --target intro
    # Esc or closing the window ends it and starts `java demoplayer` in the caller's directory.
    cd "$caller"
    exec "$repo/build/app/intro"
fi
cmake --build build --target intro-capture
video=$repo/build/intro-first-40s.mp4
build/tools/capture/intro-capture video --from 0 --seconds 40 --fps 50 --out "$video"
echo "No display here: the first 40 seconds are recorded in $video"
