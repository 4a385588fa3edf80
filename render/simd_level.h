#pragma once

// The instruction-set level the renderer's inner loops run at. Every level gives
// bit-identical pixels; the highest one the CPU runs is picked on first use.
enum class SimdLevel { portable, sse2, avx2 };

SimdLevel highestSimdLevel();
SimdLevel activeSimdLevel();
// For tests and benchmarks: a level above what the CPU runs is lowered to it.
void useSimdLevel(SimdLevel level);
const char* simdLevelName(SimdLevel level);
