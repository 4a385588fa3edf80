#include "render/pixel_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "render/kernels.h"

namespace {

// Beyond this the picture stays this size, with more black around it.
constexpr int64_t largestScale = 64;
// Frame pixels repeated across a row are staged here, a piece of the row at a time.
constexpr int32_t stagedPixels = 2048;
static_assert(stagedPixels >= largestScale);

using ConvertRow = void (*)(uint8_t*, const uint32_t*, int32_t);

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

int64_t scaleFor(int64_t width, int64_t height)
{
    return std::clamp(std::min(width / frameWidth, height / frameHeight), int64_t{1}, largestScale);
}

// Where the frame lands along one axis: `shown` frame pixels from `first` on, each
// `scale` times, starting `offset` pixels into the surface.
struct Span {
    int64_t first;
    int64_t shown;
    int64_t offset;
};

Span spanFor(int64_t frameSize, int64_t surfaceSize, int64_t scale)
{
    const int64_t scaled = frameSize * scale;
    if (scaled <= surfaceSize) {
        return {0, frameSize, (surfaceSize - scaled) / 2};
    }
    // Only at scale 1: the middle of the frame.
    return {(frameSize - surfaceSize) / 2, surfaceSize, 0};
}

// One frame row's pixels, each `scale` times, into a surface row.
void convertScaledRow(uint8_t* dst, const uint32_t* src, int64_t count, int64_t scale, int32_t bytesPerPixel,
                      ConvertRow convertRow, const RenderKernels& kernels)
{
    if (scale == 1) {
        convertRow(dst, src, static_cast<int32_t>(count));
        return;
    }
    if (bytesPerPixel == 4 && std::endian::native == std::endian::little) {
        // Repeating is all the 32-bit conversion has to do.
        kernels.repeatPixels(dst, src, static_cast<int32_t>(count), static_cast<int32_t>(scale));
        return;
    }
    alignas(32) uint32_t staged[stagedPixels];
    const int64_t perPiece = stagedPixels / scale;
    for (int64_t done = 0; done < count; done += perPiece) {
        const int64_t piece = std::min(perPiece, count - done);
        kernels.repeatPixels(reinterpret_cast<uint8_t*>(staged), src + done, static_cast<int32_t>(piece),
                             static_cast<int32_t>(scale));
        convertRow(dst + done * scale * bytesPerPixel, staged, static_cast<int32_t>(piece * scale));
    }
}

}  // namespace

int32_t frameScaleFor(int32_t width, int32_t height)
{
    return static_cast<int32_t>(scaleFor(width, height));
}

void convertFrame(const FrameBuffer& frame, uint8_t* surface, int32_t width, int32_t height, int32_t pitch,
                  int32_t bitsPerPixel)
{
    const RenderKernels& kernels = activeKernels();
    ConvertRow convertRow = nullptr;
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
    const int64_t rowPixels = std::min<int64_t>(width, pitch / bytesPerPixel);
    if (rowPixels == 0) {
        return;
    }
    const int64_t rowBytes = rowPixels * bytesPerPixel;
    const int64_t scale = scaleFor(rowPixels, height);
    const Span across = spanFor(frameWidth, rowPixels, scale);
    const Span down = spanFor(frameHeight, height, scale);
    const int64_t pictureBytes = across.shown * scale * bytesPerPixel;
    const int64_t leftBytes = across.offset * bytesPerPixel;
    const int64_t rightBytes = rowBytes - leftBytes - pictureBytes;

    // Black is 0 in every format.
    int64_t row = 0;
    for (; row < down.offset; ++row) {
        std::memset(surface + row * pitch, 0, static_cast<size_t>(rowBytes));
    }
    // A 32-bit row is written afresh for each row of a block (the stores are all there
    // is to it); other depths convert once and copy the row.
    const int64_t conversions = bitsPerPixel == 32 ? scale : 1;
    for (int64_t y = down.first; y < down.first + down.shown; ++y) {
        uint8_t* first = surface + row * pitch;
        for (int64_t repeat = 0; repeat < scale; ++repeat, ++row) {
            uint8_t* line = surface + row * pitch;
            if (repeat >= conversions) {
                std::memcpy(line, first, static_cast<size_t>(rowBytes));
                continue;
            }
            std::memset(line, 0, static_cast<size_t>(leftBytes));
            convertScaledRow(line + leftBytes, frame.pixels + y * frameWidth + across.first, across.shown, scale,
                             bytesPerPixel, convertRow, kernels);
            std::memset(line + leftBytes + pictureBytes, 0, static_cast<size_t>(rightBytes));
        }
    }
    for (; row < height; ++row) {
        std::memset(surface + row * pitch, 0, static_cast<size_t>(rowBytes));
    }
}

void convertFrameToRgba(const FrameBuffer& frame, uint8_t* rgba)
{
    activeKernels().convertRgba(rgba, frame.pixels, framePixelCount);
}
