/*
 * Scalar versions of the render kernels, collected into the portableKernels table of function
 * pointers. Pixels are 32-bit words with blue in the low byte, green next and red third. The blur
 * adds eight taps at once by widening each pixel into four 16-bit lanes of one 64-bit word. Noise
 * is the only stateful kernel: it advances the caller's generator state once per pixel and writes
 * it back, so each call continues the same sequence.
 */
#include "base/random.h"
#include "render/blend.h"
#include "render/kernels.h"

namespace {

// Each pixel is blended toward `to` by blendColour. Each element is read before it is written, so
// dst may equal src.
void blendRun(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    for (int32_t i = 0; i < count; ++i) {
        dst[i] = blendColour(src[i], to, weight);
    }
}

// The four bytes of a pixel in four 16-bit lanes, so that eight taps add up at once.
uint64_t widen(uint32_t pixel)
{
    const uint64_t p = pixel;
    // Byte n moves to bits 16n..16n+7, e.g. 0x11223344 becomes 0x0011002200330044.
    return (p & 0xFFu) | ((p & 0xFF00u) << 8) | ((p & 0xFF0000u) << 16) | ((p & 0xFF000000u) << 24);
}

uint32_t narrow(uint64_t lanes)
{
    // The inverse of widen: the low byte of each 16-bit lane.
    return static_cast<uint32_t>((lanes & 0xFFu) | ((lanes >> 8) & 0xFF00u) | ((lanes >> 16) & 0xFF0000u) |
                                 ((lanes >> 24) & 0xFF000000u));
}

void blurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    for (int x = 0; x < frameWidth; ++x) {
        uint64_t sum = 0;
        for (int k = 0; k < blurTaps; ++k) {
            // A tap's column is its group's start plus a per-pixel offset.
            const int column = columns.groupStart[k][x / blurGroupWidth] + columns.groupOffset[k][x];
            sum += widen(tapRows[k][column]);
        }
        // Each lane holds at most 8 * 255; bits shifted in from the lane above are masked off.
        out[x] = narrow((sum >> 3) & 0x00FF00FF00FF00FFull);
    }
}

void storeLittle16(uint8_t* dst, uint32_t value)
{
    dst[0] = static_cast<uint8_t>(value);
    dst[1] = static_cast<uint8_t>(value >> 8);
}

void convert15(uint8_t* dst, const uint32_t* src, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = src[i];
        // 5-5-5 keeps the top five bits of each channel: 0x00FF8000 gives 0x7C00 | 0x0200 =
        // 0x7E00.
        storeLittle16(dst + 2 * i, ((p >> 9) & 0x7C00u) | ((p >> 6) & 0x03E0u) | ((p >> 3) & 0x001Fu));
    }
}

void convert16(uint8_t* dst, const uint32_t* src, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = src[i];
        // 5-6-5: green keeps six bits, red and blue five.
        storeLittle16(dst + 2 * i, ((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu));
    }
}

void convert24(uint8_t* dst, const uint32_t* src, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = src[i];
        dst[3 * i] = static_cast<uint8_t>(p);
        dst[3 * i + 1] = static_cast<uint8_t>(p >> 8);
        dst[3 * i + 2] = static_cast<uint8_t>(p >> 16);
    }
}

void convertRgba(uint8_t* dst, const uint32_t* src, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = src[i];
        // Red is written first, so red and blue swap places relative to the word, and alpha is
        // always 255.
        dst[4 * i] = static_cast<uint8_t>(p >> 16);
        dst[4 * i + 1] = static_cast<uint8_t>(p >> 8);
        dst[4 * i + 2] = static_cast<uint8_t>(p);
        dst[4 * i + 3] = 0xFF;
    }
}

void repeatPixels(uint8_t* dst, const uint32_t* src, int32_t count, int32_t times)
{
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t k = 0; k < times; ++k) {
            // Each pixel's little-endian bytes are written `times` times, so dst receives count *
            // times * 4 bytes.
            for (int b = 0; b < 4; ++b) {
                *dst++ = static_cast<uint8_t>(src[i] >> (8 * b));
            }
        }
    }
}

void noise(uint32_t* dst, int32_t count, uint32_t* state)
{
    uint32_t s = *state;
    for (int32_t i = 0; i < count; ++i) {
        s = s * randomMultiplier + randomIncrement;
        // A level 0..63 from bits 16..21 of the state is copied into all four bytes: level 5 gives
        // 0x05050505.
        dst[i] = ((s >> 16) & 63u) * 0x01010101u;
    }
    *state = s;
}

void rotoRow(uint32_t* dst, const uint32_t* texture, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV)
{
    for (int x = 0; x < frameWidth; ++x) {
        u += stepU;
        v += stepV;
        // Bits 9..12 of v pick the texture row (times 16) and bits 9..12 of u the column, so the
        // 16x16 texture tiles.
        dst[x] = texture[((v >> 5) & 0xF0u) | ((u >> 9) & 0x0Fu)];
    }
}

}  // namespace

const RenderKernels portableKernels = {
    .blendSpan = blendRun,
    .blurRow = blurRow,
    .convert15 = convert15,
    .convert16 = convert16,
    .convert24 = convert24,
    .convertRgba = convertRgba,
    .repeatPixels = repeatPixels,
    .rotoRow = rotoRow,
    .noise = noise,
};
