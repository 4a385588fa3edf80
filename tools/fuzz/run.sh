#!/usr/bin/env bash
# Builds the asset fuzzer with clang (libFuzzer, ASan, UBSan) and runs it for
# the given number of seconds (default 60), seeded with the real asset files
# and every kept crash input. Usage: tools/fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I. tools/fuzz/fuzz_assets.cpp assets/image.cpp assets/text_pages.cpp -o "$out/fuzz_assets"
cp assets/data/*.tga assets/data/pages.txt "$out/corpus/"
seeds=("$out/corpus")
[ -d tools/fuzz/regressions ] && seeds+=(tools/fuzz/regressions)
# Inputs up to 64 KiB reach every header case; the logo itself is larger.
"$out/fuzz_assets" -max_total_time="$seconds" -max_len=65536 -artifact_prefix="$out/" \
  -print_final_stats=1 "${seeds[@]}"
