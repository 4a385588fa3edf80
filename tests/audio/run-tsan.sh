#!/usr/bin/env bash
# Builds the sound threads' tests with ThreadSanitizer (presets tsan: audio_tests and
# fmod_output_tests, the sound DLL's mixer thread) and runs them: the mixer thread and
# the main thread must share nothing but lock-free flags and the module hand-over. The
# first race fails the run (halt_on_error, in the test preset).
# Usage: bash tests/audio/run-tsan.sh [ctest option...]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)"
run=(ctest --preset tsan -j "$(nproc)" "$@")
# Some kernels randomise mmap more than TSan allows; without address randomisation
# (inherited by every test ctest starts) it runs there too.
if ! build-tsan/tests/audio/audio_tests --gtest_list_tests >/dev/null 2>&1; then
  run=(setarch "$(uname -m)" -R "${run[@]}")
fi
"${run[@]}"
