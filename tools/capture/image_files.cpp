#include "tools/capture/image_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "rgb24 is packed from words as held in memory");

namespace {

void putBigEndian32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void putText(std::vector<uint8_t>& out, const char* text)
{
    for (; *text != 0; ++text) {
        out.push_back(static_cast<uint8_t>(*text));
    }
}

// A chunk: length, type, data, and the CRC over type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size)
{
    putBigEndian32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) {
        out.insert(out.end(), data, data + size);
    }
    const uLong crc = crc32_z(0L, out.data() + typeAt, 4 + size);
    putBigEndian32(out, static_cast<uint32_t>(crc));
}

// The largest chunk a PNG file may hold.
constexpr size_t maxChunkBytes = 0x7FFFFFFF;

}  // namespace

std::vector<uint8_t> encodePng(const uint32_t* pixels, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) {
        return {};
    }
    // Each scanline: filter byte 0 (none), then R, G, B per pixel.
    const size_t columns = static_cast<size_t>(width);
    const size_t rowBytes = 1 + 3 * columns;
    std::vector<uint8_t> scanlines(rowBytes * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        uint8_t* row = &scanlines[y * rowBytes];
        const uint32_t* source = pixels + y * columns;
        row[0] = 0;
        for (size_t x = 0; x < columns; ++x) {
            const uint32_t p = source[x];
            row[1 + 3 * x] = static_cast<uint8_t>(p >> 16);
            row[2 + 3 * x] = static_cast<uint8_t>(p >> 8);
            row[3 + 3 * x] = static_cast<uint8_t>(p);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(scanlines.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, scanlines.data(), static_cast<uLong>(scanlines.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    putBigEndian32(header, static_cast<uint32_t>(width));
    putBigEndian32(header, static_cast<uint32_t>(height));
    // 8 bits, truecolour, deflate, the basic filter set, no interlace.
    for (const uint8_t field : {8, 2, 0, 0, 0}) {
        header.push_back(field);
    }

    static constexpr std::array<uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> png(signature.begin(), signature.end());
    putChunk(png, "IHDR", header.data(), header.size());
    // The compressed stream may be split over as many IDAT chunks as it needs.
    size_t at = 0;
    do {
        const size_t size = std::min(maxChunkBytes, packed.size() - at);
        putChunk(png, "IDAT", packed.data() + at, size);
        at += size;
    } while (at < packed.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

std::vector<uint8_t> encodePng(const FrameBuffer& frame)
{
    return encodePng(frame.pixels, frameWidth, frameHeight);
}

std::vector<uint8_t> encodeRaw(const uint32_t* pixels, size_t count)
{
    std::vector<uint8_t> raw;
    raw.reserve(count * 4);
    for (size_t i = 0; i < count; ++i) {
        putLittleEndian(raw, pixels[i], 4);
    }
    return raw;
}

void packRgb24(const uint32_t* pixels, size_t count, uint8_t* out)
{
    static_assert(framePixelCount % 4 == 0);
    // A pixel 0x??RRGGBB byte-swapped and shifted down holds R, G, B from its low byte
    // up, so on a little-endian machine three words carry four pixels.
    for (size_t i = 0; i + 4 <= count; i += 4) {
        const uint32_t a = __builtin_bswap32(pixels[i]) >> 8;
        const uint32_t b = __builtin_bswap32(pixels[i + 1]) >> 8;
        const uint32_t c = __builtin_bswap32(pixels[i + 2]) >> 8;
        const uint32_t d = __builtin_bswap32(pixels[i + 3]) >> 8;
        // Stored one by one: gathered into an array first, they would go through memory.
        const uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
        for (int k = 0; k < 3; ++k) {
            std::memcpy(out + 3 * i + 4 * k, &words[k], 4);
        }
    }
}

std::vector<uint8_t> wavHeader(uint32_t sampleFrames)
{
    constexpr uint32_t channels = 2;
    constexpr uint32_t bytesPerFrame = channels * 2;
    const uint32_t dataBytes = sampleFrames * bytesPerFrame;
    std::vector<uint8_t> out;
    putText(out, "RIFF");
    putLittleEndian(out, 36 + dataBytes, 4);
    putText(out, "WAVEfmt ");
    putLittleEndian(out, 16, 4);  // fmt chunk size
    putLittleEndian(out, 1, 2);   // PCM
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, wavSampleRate, 4);
    putLittleEndian(out, wavSampleRate * bytesPerFrame, 4);
    putLittleEndian(out, bytesPerFrame, 2);
    putLittleEndian(out, 16, 2);
    putText(out, "data");
    putLittleEndian(out, dataBytes, 4);
    return out;
}
