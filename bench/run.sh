#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the renderer's effects, then whole
# frames of the timeline. Each table at the end gives every figure as a multiple of the
# floor (clearing and copying one frame) of the same run. Arguments go to both;
# --level NAME (portable, sse2, avx2, ...) measures that level alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j 2 --target render_bench timeline_bench
options=(--benchmark_repetitions=10 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true)
build/bench/render_bench "${options[@]}" "$@"
build/bench/timeline_bench "${options[@]}" "$@"
