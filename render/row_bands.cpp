/*
 * Darkens rows toward black in place with the active blend kernel. bandWeight ramps by 5 per row:
 * row 21 gets 5 and row 59 gets 195. Rows 181..219 mirror this, and other rows get -1.
 */
#include "render/row_bands.h"

#include "render/kernels.h"

int bandWeight(int row)
{
    if (row >= 21 && row <= 59) {
        return 5 * row - 100;
    }
    if (row >= 60 && row <= 180) {
        return 200;
    }
    if (row >= 181 && row <= 219) {
        return 1100 - 5 * row;
    }
    return -1;
}

void darkenRowBands(FrameBuffer& frame)
{
    const RenderKernels& kernels = activeKernels();
    for (int y = 0; y < frameHeight; ++y) {
        const int weight = bandWeight(y);
        if (weight >= 0) {
            uint32_t* row = frame.pixels + y * frameWidth;
            kernels.blendSpan(row, row, frameWidth, 0, weight);
        }
    }
}
