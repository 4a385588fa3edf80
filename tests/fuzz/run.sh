#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, ASan, UBSan) and runs each for the
# given number of seconds (default 60), seeded with its starting inputs and every kept
# crash input (tests/fuzz/regressions/TARGET/). A crash is copied there to be kept, the
# executions of each target are reported, and the script fails if any target crashed.
# Usage: tests/fuzz/run.sh [seconds-per-target] [target...]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
shift || true
out=build-fuzz
# The targets come from the project's own CMake targets, built with clang (presets fuzz).
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# Inputs up to 64 KiB reach every header case of the TGA reader; the logo itself is larger.
declare -A max_len=([assets]=65536 [capture_request]=512 [media_writers]=256)

seed_inputs() {
  local corpus=$out/corpus-$1
  mkdir -p "$corpus"
  case $1 in
    assets) cp assets/data/*.tga assets/data/pages.txt "$corpus/" ;;
    capture_request)
      printf 'frame\0--at\08200\0--out\0a.png' >"$corpus/frame"
      printf 'video\0--from\0100\0--seconds\02.5\0--fps\030\0--out\0v.mkv\0--scale\02' >"$corpus/video"
      printf 'video\0--from\00\0--seconds\024347.886\0--fps\01\0--out\0frames/' >"$corpus/folder"
      printf 'audio\0--from=9000\0--seconds=3.\0--out=s.wav' >"$corpus/audio" ;;
    media_writers)
      printf '\x00\x01\x40\x00\xf0\x12\x34\x56\x78' >"$corpus/png-320x240"
      printf '\x01\x03\x10\x00\x00\x01\x02\x03\x00\x08\x00' >"$corpus/wav-blocks" ;;
  esac
  echo "$corpus"
}

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(assets capture_request media_writers)
crashed=0
summary=()
for target in "${targets[@]}"; do
  corpus=$(seed_inputs "$target")
  kept=tests/fuzz/regressions/$target
  mkdir -p "$kept" "$out/crashes-$target"
  log=$out/fuzz_$target.log
  status=0
  "$out/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
    -artifact_prefix="$out/crashes-$target/" -print_final_stats=1 "$corpus" "$kept" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("$target: ${execs:-?} executions in ${seconds} s, exit $status")
  if [ "$status" != 0 ] || [ -n "$(ls -A "$out/crashes-$target")" ]; then
    crashed=1
    cp "$out/crashes-$target"/* "$kept/" 2>/dev/null || true
    tail -30 "$log"
  fi
done
printf '%s\n' "${summary[@]}"
exit "$crashed"
