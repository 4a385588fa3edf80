#include "render/blend.h"

uint32_t blendColour(uint32_t from, uint32_t to, int32_t weight)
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
