#pragma once

#include <cstdint>

// Per byte (all four alike, no clamping): from + floor((to - from) * weight / 256),
// worked in 16-bit lanes with the lane weights taken from weight * 65537. Defined here
// so that every per-pixel loop inlines it: out of line, the page's portable core
// called it for each pixel (its link-time inliner stopped once it had two callers).
inline uint32_t blendColour(uint32_t from, uint32_t to, int32_t weight)
{
    // Blue and red lanes take the low half of weight * 65537, green and the top
    // byte the high half; for a negative weight the two halves differ by one.
    const uint32_t spread = static_cast<uint32_t>(weight) * 65537u;
    const uint32_t laneWeight[4] = {spread & 0xFFFFu, spread >> 16, spread & 0xFFFFu, spread >> 16};
    uint32_t result = 0;
    for (int lane = 0; lane < 4; ++lane) {
        const int shift = 8 * lane;
        const uint32_t fromByte = (from >> shift) & 0xFFu;
        const uint32_t toByte = (to >> shift) & 0xFFu;
        const uint32_t difference = (toByte - fromByte) & 0xFFFFu;
        const uint32_t product = (difference * laneWeight[lane]) & 0xFFFFu;
        result |= ((fromByte + (product >> 8)) & 0xFFu) << shift;
    }
    return result;
}

// dst[i] = blendColour(src[i], to, weight) for count pixels; dst may equal src.
// Runs at the highest instruction-set level the CPU offers.
void blendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight);
