#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the renderer's effects, then whole
# frames of the timeline, then what intro-capture spends on a frame it writes. Each
# table at the end gives every figure as a multiple of the baseline (clearing and copying
# one frame) of the same run. Arguments go to each; --level NAME (portable, sse2, avx2,
# ...) measures that level alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j 2 --target render_bench timeline_bench capture_bench
options=(--benchmark_repetitions=10 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true)
build/bench/render_bench "${options[@]}" "$@"
build/bench/timeline_bench "${options[@]}" "$@"
# The capture's encoders run at no SIMD level: --level and its name are not theirs.
capture_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --level) shift 2 ;;
    *) capture_args+=("$1"); shift ;;
  esac
done
build/bench/capture_bench "${options[@]}" "${capture_args[@]}"
