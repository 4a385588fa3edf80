#pragma once

#include <cstdint>

// Per byte (all four alike, no clamping): from + floor((to - from) * weight / 256),
// worked in 16-bit lanes with the lane weights taken from weight * 65537.
uint32_t blendColour(uint32_t from, uint32_t to, int32_t weight);

// dst[i] = blendColour(src[i], to, weight) for count pixels; dst may equal src.
// Runs at the highest instruction-set level the CPU offers.
void blendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight);
