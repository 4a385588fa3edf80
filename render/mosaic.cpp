#include "render/mosaic.h"

#include <cstring>

void mosaic(FrameBuffer& frame, uint32_t blockSize)
{
    if (blockSize == 0) {
        return;
    }
    const uint64_t n = blockSize;  // 64 bits, so that stepping by a huge block cannot wrap
    const uint64_t height = frameHeight;
    const uint64_t width = frameWidth;
    for (uint64_t top = 0; top < height; top += n) {
        // The block row's top row: each pixel takes the colour at its block's left edge.
        uint32_t* row = frame.pixels + top * width;
        for (uint64_t left = 0; left < width; left += n) {
            const uint32_t colour = row[left];
            const uint64_t end = left + n < width ? left + n : width;
            for (uint64_t x = left + 1; x < end; ++x) {
                row[x] = colour;
            }
        }
        // The rows below repeat it; copy what is done so far, doubling each time.
        const uint64_t rows = top + n < height ? n : height - top;
        for (uint64_t done = 1; done < rows;) {
            const uint64_t copy = done < rows - done ? done : rows - done;
            std::memcpy(row + done * width, row, copy * width * sizeof(uint32_t));
            done += copy;
        }
    }
}
