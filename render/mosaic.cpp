#include "render/mosaic.h"

#include <cstring>

void mosaic(FrameBuffer& frame, uint32_t blockSize)
{
    if (blockSize == 0) {
        return;
    }
    const uint64_t n = blockSize;  // 64 bits, so that stepping by a huge block cannot wrap
    for (uint64_t y = 0; y < static_cast<uint64_t>(frameHeight); ++y) {
        uint32_t* row = frame.pixels + y * frameWidth;
        const uint64_t blockTop = y / n * n;
        if (blockTop != y) {
            // The block's top row is already done and holds exactly what this row needs.
            std::memcpy(row, frame.pixels + blockTop * frameWidth, frameWidth * sizeof(uint32_t));
            continue;
        }
        for (uint64_t left = 0; left < static_cast<uint64_t>(frameWidth); left += n) {
            const uint32_t colour = row[left];
            const uint64_t end = left + n < static_cast<uint64_t>(frameWidth) ? left + n : frameWidth;
            for (uint64_t x = left + 1; x < end; ++x) {
                row[x] = colour;
            }
        }
    }
}
