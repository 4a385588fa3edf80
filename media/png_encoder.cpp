#include "media/png_encoder.h"

#include <libdeflate.h>

#include <array>
#include <cstring>
#include <new>

namespace {

// The fastest level: captures are written for editing, where the time matters more than
// the last tenth of the size.
constexpr int compressionLevel = 1;

// The largest chunk a PNG file may hold.
constexpr size_t maxChunkBytes = 0x7FFFFFFF;

constexpr std::array<uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t chunkFrame = 12;  // length, type and CRC around a chunk's data
constexpr size_t headerData = 13;
constexpr size_t idatDataAt = signature.size() + chunkFrame + headerData + 8;

void putBigEndian32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

// Fills in the length, type and CRC of the chunk whose data starts at `dataAt`.
void closeChunk(std::vector<uint8_t>& png, size_t dataAt, const char type[4], size_t size)
{
    putBigEndian32(&png[dataAt - 8], static_cast<uint32_t>(size));
    std::memcpy(&png[dataAt - 4], type, 4);
    putBigEndian32(&png[dataAt + size], libdeflate_crc32(0, &png[dataAt - 4], 4 + size));
}

// One row as filter byte 0 (none), then R, G, B per pixel.
void packScanline(uint8_t* row, const uint32_t* pixels, size_t count)
{
    row[0] = 0;
    for (size_t x = 0; x < count; ++x) {
        const uint32_t p = pixels[x];
        row[1 + 3 * x] = static_cast<uint8_t>(p >> 16);
        row[2 + 3 * x] = static_cast<uint8_t>(p >> 8);
        row[3 + 3 * x] = static_cast<uint8_t>(p);
    }
}

}  // namespace

PngEncoder::PngEncoder() : compressor_(libdeflate_alloc_compressor(compressionLevel))
{
    if (compressor_ == nullptr) {
        throw std::bad_alloc();
    }
}

PngEncoder::~PngEncoder()
{
    libdeflate_free_compressor(compressor_);
}

const std::vector<uint8_t>& PngEncoder::encode(const uint32_t* pixels, int32_t width, int32_t height)
{
    png_.clear();
    if (width <= 0 || height <= 0) {
        return png_;
    }
    const size_t columns = static_cast<size_t>(width);
    const size_t rowBytes = 1 + 3 * columns;
    scanlines_.resize(rowBytes * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const uint32_t* source = pixels + y * columns;
        uint8_t* row = &scanlines_[y * rowBytes];
        // An enlarged frame repeats its rows: a copy of the row above costs less than packing.
        if (y > 0 && std::memcmp(source, source - columns, columns * 4) == 0) {
            std::memcpy(row, row - rowBytes, rowBytes);
        } else {
            packScanline(row, source, columns);
        }
    }

    const size_t bound = libdeflate_zlib_compress_bound(compressor_, scanlines_.size());
    png_.resize(idatDataAt + bound + 4 + chunkFrame);
    std::memcpy(png_.data(), signature.data(), signature.size());
    uint8_t* header = &png_[signature.size() + 8];
    putBigEndian32(header, static_cast<uint32_t>(width));
    putBigEndian32(header + 4, static_cast<uint32_t>(height));
    // 8 bits, truecolour, deflate, the basic filter set, no interlace.
    const uint8_t fields[5] = {8, 2, 0, 0, 0};
    std::memcpy(header + 8, fields, sizeof fields);
    closeChunk(png_, signature.size() + 8, "IHDR", headerData);

    const size_t packed =
        libdeflate_zlib_compress(compressor_, scanlines_.data(), scanlines_.size(), &png_[idatDataAt], bound);
    // Far beyond the largest picture a capture makes; one IDAT chunk holds the rest.
    if (packed == 0 || packed > maxChunkBytes) {
        png_.clear();
        return png_;
    }
    closeChunk(png_, idatDataAt, "IDAT", packed);
    const size_t endAt = idatDataAt + packed + 4 + 8;
    png_.resize(endAt + 4);
    closeChunk(png_, endAt, "IEND", 0);
    return png_;
}
