#include "render/pixel_conversion.h"

#include <bit>
#include <cstring>

#include "render/kernels.h"

namespace {

void copy32(uint8_t* dst, const uint32_t* src, int32_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(dst, src, static_cast<size_t>(count) * 4);
    } else {
        for (int32_t i = 0; i < count; ++i) {
            for (int b = 0; b < 4; ++b) {
                dst[4 * i + b] = static_cast<uint8_t>(src[i] >> (8 * b));
            }
        }
    }
}

}  // namespace

void convertFrame(const FrameBuffer& frame, uint8_t* surface, int32_t width, int32_t height, int32_t pitch,
                  int32_t bitsPerPixel)
{
    const RenderKernels& kernels = activeKernels();
    void (*convertRow)(uint8_t*, const uint32_t*, int32_t) = nullptr;
    switch (bitsPerPixel) {
    case 32:
        convertRow = copy32;
        break;
    case 24:
        convertRow = kernels.convert24;
        break;
    case 16:
        convertRow = kernels.convert16;
        break;
    case 15:
        convertRow = kernels.convert15;
        break;
    default:
        return;  // no conversion for other depths
    }
    if (surface == nullptr || width <= 0 || height <= 0 || pitch <= 0) {
        return;
    }
    const int32_t bytesPerPixel = (bitsPerPixel + 1) / 8;
    // A row never spills into the next one, even when the pitch is too small for the width.
    const int64_t fitting = pitch / bytesPerPixel;
    const int64_t rowPixels = width < fitting ? width : fitting;

    // The frame is read without gaps, width pixels per surface row, as far as it goes:
    // a surface larger than the frame keeps its remaining pixels.
    int64_t source = 0;
    for (int64_t row = 0; row < height && source < framePixelCount; ++row, source += width) {
        const int64_t left = framePixelCount - source;
        const int64_t count = rowPixels < left ? rowPixels : left;
        convertRow(surface + row * pitch, frame.pixels + source, static_cast<int32_t>(count));
    }
}
