#pragma once

#include <cstdint>

// The intro's random generator: a linear congruential generator with one 32-bit
// state per thread, starting at 1 and never reseeded. Returns 0..32767.
int32_t nextRandom();

// The calling thread's generator state, for code that draws many values at once
// and must leave the generator exactly where single calls would have left it.
uint32_t& randomState();

inline constexpr uint32_t randomMultiplier = 214013;
inline constexpr uint32_t randomIncrement = 2531011;
