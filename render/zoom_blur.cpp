#include "render/zoom_blur.h"

#include <cstring>

#include "render/kernels.h"

namespace {

// The blurred picture is built here so that every tap reads the unblurred input.
FrameBuffer blurScratch;

// Tap k lies k * strength / 8192 of the way from the pixel toward the centre,
// truncated toward zero. Worked in 64 bits so that no centre overflows; a centre
// outside the frame has its taps held at the frame's edge, which changes nothing
// for centres inside it, where every tap lies between the pixel and the centre.
int32_t tapCoordinate(int32_t position, int32_t strength, int32_t centre, int k, int32_t limit)
{
    const int64_t offset = k * (strength * (static_cast<int64_t>(position) - centre)) / 8192;
    const int64_t coordinate = position - offset;
    return static_cast<int32_t>(coordinate < 0 ? 0 : (coordinate > limit ? limit : coordinate));
}

}  // namespace

void planBlurColumns(BlurColumns& plan, int32_t strength, int32_t cx)
{
    for (int k = 0; k < blurTaps; ++k) {
        int32_t column[frameWidth];
        for (int x = 0; x < frameWidth; ++x) {
            column[x] = tapCoordinate(x, strength, cx, k, frameWidth - 1);
        }
        // Columns rise by 0 or 1 from pixel to pixel, so a group of 8 stays within
        // 8 source pixels; the last groups start early enough to end at column 319.
        for (int g = 0; g < blurGroups; ++g) {
            const int first = g * blurGroupWidth;
            int32_t start = column[first];
            if (start > frameWidth - blurGroupWidth) {
                start = frameWidth - blurGroupWidth;
            }
            plan.groupStart[k][g] = start;
            for (int j = 0; j < blurGroupWidth; ++j) {
                plan.groupOffset[k][first + j] = column[first + j] - start;
            }
        }
    }
}

void zoomBlur(FrameBuffer& frame, uint32_t strength, int32_t cx, int32_t cy)
{
    const int32_t s = static_cast<int32_t>(strength & 0xFFu);
    if (s == 0) {
        return;  // every tap is the pixel itself
    }
    BlurColumns columns;
    planBlurColumns(columns, s, cx);
    const RenderKernels& kernels = activeKernels();
    for (int y = 0; y < frameHeight; ++y) {
        const uint32_t* tapRows[blurTaps];
        for (int k = 0; k < blurTaps; ++k) {
            tapRows[k] = frame.pixels + tapCoordinate(y, s, cy, k, frameHeight - 1) * frameWidth;
        }
        kernels.blurRow(blurScratch.pixels + y * frameWidth, tapRows, columns);
    }
    std::memcpy(frame.pixels, blurScratch.pixels, sizeof(frame.pixels));
}
