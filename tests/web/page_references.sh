#!/usr/bin/env bash
# What the page's test in chromium compares with, from the Linux build: the canvas
# checksums at the timeline's boundaries and 300 spread times, of the default and of
# the softened run (the native --softened), and the sound rendered from each moment
# given, for the seconds given.
#   page_references.sh HOST_BUILD OUT_DIR MS:SECONDS...
# Writes OUT_DIR/rgba.txt, OUT_DIR/rgba-softened.txt and OUT_DIR/sound-MS.wav.
set -euo pipefail
host=$1
out=$2
shift 2
mkdir -p "$out"
"$host/tests/app/frame_checksums" 300 rgba >"$out/rgba.txt"
"$host/tests/app/frame_checksums" --softened 300 rgba >"$out/rgba-softened.txt"
for moment in "$@"; do
  ms=${moment%%:*}
  "$host/capture/intro-capture" audio --from "$ms" --seconds "${moment#*:}" --out "$out/sound-$ms.wav" >/dev/null
done
echo "$(wc -l <"$out/rgba.txt") frame checksums and $# sounds from $host"
