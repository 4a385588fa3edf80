#!/usr/bin/env bash
# Builds the audio tests with ThreadSanitizer and runs them: the mixer thread and
# the main thread must share nothing but lock-free flags and the module hand-over.
# Usage: bash tests/audio/run-tsan.sh [extra gtest filter]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_WERROR=ON -DINTRO_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j 2 --target audio_tests fmod_output_tests
# halt_on_error: the first race fails the run. Some kernels randomise mmap more
# than TSan allows; running without address randomisation avoids its refusal.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
# The sound DLL's mixer thread is tested here too.
for tests in audio/audio_tests fmod_dll/fmod_output_tests; do
  run=("$build/tests/$tests" --gtest_filter="${1:-*}")
  if ! "${run[@]}" --gtest_list_tests >/dev/null 2>&1; then
    run=(setarch "$(uname -m)" -R "${run[@]}")
  fi
  "${run[@]}"
done
