#include "assets/image.h"

#include <cstddef>
#include <new>

namespace {

// The 18-byte TGA header; only width, height and depth are read.
constexpr uint32_t headerBytes = 18;
constexpr uint32_t widthOffset = 12;
constexpr uint32_t heightOffset = 14;
constexpr uint32_t depthOffset = 16;
// 8-bit pictures carry 256 palette entries of blue, green, red.
constexpr uint32_t paletteBytes = 256 * 3;

// Larger than any picture built into the intro by far, and small enough that
// width x height x 4 never overflows.
constexpr uint32_t maxDimension = 4096;

uint32_t readLe16(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t bgr(const uint8_t* p)
{
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

}  // namespace

Image::~Image()
{
    delete[] pixels;
}

const char* Image::decodeTga(const uint8_t* data, uint32_t length)
{
    delete[] pixels;
    pixels = nullptr;
    width = 0;
    height = 0;
    depth = 0;

    if (data == nullptr || length < headerBytes) return "TGA file is shorter than its 18-byte header";
    const uint32_t w = readLe16(data + widthOffset);
    const uint32_t h = readLe16(data + heightOffset);
    const uint32_t d = data[depthOffset];
    if (w == 0 || h == 0) return "TGA picture has a width or height of 0";
    if (w > maxDimension || h > maxDimension) return "TGA picture is wider or taller than 4096 pixels";
    if (d != 8 && d != 24 && d != 32) return "TGA pixel depth is not 8, 24 or 32 bits";

    const uint64_t count = uint64_t(w) * h;
    const uint64_t body = d == 8 ? paletteBytes + count : count * (d / 8);
    if (headerBytes + body > length) return "TGA file is shorter than its header says";

    uint32_t* out = new (std::nothrow) uint32_t[count];
    if (out == nullptr) return "not enough memory for the TGA picture";

    const uint8_t* palette = data + headerBytes;
    const uint8_t* indices = palette + paletteBytes;
    const uint8_t* body24 = data + headerBytes;
    for (uint32_t y = 0; y < h; ++y) {
        // Rows are stored bottom row first, except for 32-bit pictures, which
        // are kept exactly as stored.
        const uint32_t stored = d == 32 ? y : h - 1 - y;
        uint32_t* row = out + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
            const size_t at = size_t(stored) * w + x;
            if (d == 8) {
                row[x] = bgr(palette + 3 * size_t(indices[at]));
            } else if (d == 24) {
                row[x] = bgr(body24 + 3 * at);
            } else {
                const uint8_t* p = body24 + 4 * at;
                row[x] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            }
        }
    }
    pixels = out;
    width = int32_t(w);
    height = int32_t(h);
    depth = int32_t(d);
    return nullptr;
}
