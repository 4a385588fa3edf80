#pragma once

#include <vector>

// The instruction-set level the renderer's inner loops run at. Every level gives
// bit-identical pixels; the highest one the processor runs is picked on first use.
// The portable level runs everywhere; sse2 and avx2 on x86 (chosen at run time),
// neon on 64-bit ARM, simd128 in a wasm module built with SIMD.
enum class SimdLevel { portable, sse2, avx2, neon, simd128 };

SimdLevel highestSimdLevel();
SimdLevel activeSimdLevel();
// Every level this build has and this processor runs, the portable one first and the
// highest last.
std::vector<SimdLevel> runnableSimdLevels();
bool simdLevelRuns(SimdLevel level);
// For tests, benchmarks and the frame checks: a level this processor does not run is
// replaced by the highest one.
void useSimdLevel(SimdLevel level);
const char* simdLevelName(SimdLevel level);
// For a command line's --level NAME: uses the level of that name (as simdLevelName
// gives it) and returns null, or says why it cannot (no such level, or not one this
// build and processor run) and changes nothing.
const char* useSimdLevelNamed(const char* name);
