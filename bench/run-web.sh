#!/usr/bin/env bash
# The core's benchmarks built for wasm and run under node, beside bench/run.sh's native
# ones. The build has the vector kernels for wasm SIMD128 and runs each figure at both
# levels (portable and simd128), as the native build does. Each table gives every figure
# as a multiple of the baseline (clearing and copying one frame) of the same run, so that
# wasm and native compare as multiples; the targets printed are the native ones.
# Google Benchmark for wasm is built from Debian's source package once per machine
# (tools/build/build-benchmark.sh). Arguments go to both programs.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../tools/build/emscripten-env.sh
source tools/build/emscripten-env.sh
benchmark=$PWD/build-wasm-deps/benchmark
bash tools/build/build-benchmark.sh "$benchmark"
cmake -S . -B build-wasm-bench -G Ninja -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DINTRO_TESTS=OFF -DINTRO_BENCHMARKS=ON -DINTRO_WASM_SIMD=ON -DINTRO_WEB_PAGE=OFF \
  -Dbenchmark_DIR="$benchmark/lib/cmake/benchmark" >/dev/null
cmake --build build-wasm-bench -j 2 --target render_bench timeline_bench
options=(--benchmark_repetitions=10 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true)
node build-wasm-bench/bench/render_bench.js "${options[@]}" "$@"
node build-wasm-bench/bench/timeline_bench.js "${options[@]}" "$@"
