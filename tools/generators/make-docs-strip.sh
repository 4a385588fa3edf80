#!/usr/bin/env bash
# Remakes the strip of frames under docs/frames with intro-capture.
# Usage: tools/generators/make-docs-strip.sh [path/to/intro-capture]  (default: the Release build's)
set -euo pipefail
cd "$(dirname "$0")/../.."
capture=${1:-build/capture/intro-capture}
out=docs/frames
mkdir -p "$out"
# elapsed ms, file name: the moments the README shows, in running order.
while read -r ms name; do
  "$capture" frame --at "$ms" --out "$out/$name.png"
done <<'MOMENTS'
300 1-fade
3900 2-blur
5200 3-caption
7600 4-break-up
12000 5-main-part
30700 6-page-in-flight
240000 7-interlude
MOMENTS
echo "frames written to $out"
