// libFuzzer entry for intro-capture's PNG and WAV writers with sizes taken from the
// input: the PNG of any geometry must decode (chunk CRCs, header, inflated rows) to the
// pixels given or be refused for a size a PNG cannot have; the WAV written in blocks of
// any lengths and cut anywhere must declare exactly what it holds, and hold what was sent.
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "media/image_files.h"
#include "media/output_files.h"
#include "media/wav_writer.h"

namespace {

void require(bool condition)
{
    // Traps, so libFuzzer records the input as a crash.
    if (!condition) {
        __builtin_trap();
    }
}

// Reads the input front to back; zeros once it runs out.
struct Input {
    const uint8_t* data;
    size_t size;
    // Reads big-endian: take(2) on 0x12, 0x34 gives 0x1234. Past the end it shifts in zeros, so a
    // short input reads as if zero-padded.
    uint32_t take(int bytes)
    {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = value << 8 | (size > 0 ? *data : 0);
            if (size > 0) {
                ++data;
                --size;
            }
        }
        return value;
    }
};

uint32_t bigEndian(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

uint32_t littleEndian(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// At most this many pixels, so that one input stays quick.
constexpr int64_t maxPixels = 1 << 14;

void fuzzPng(Input& in)
{
    // Read as signed 16-bit, so zero and negative sides reach the encoder as well.
    const auto width = static_cast<int16_t>(in.take(2));
    const auto height = static_cast<int16_t>(in.take(2));
    // In 64 bits, where even 32767 * 32767 fits.
    const int64_t count = int64_t{width} * height;
    // Large positive sizes are skipped before anything is allocated.
    if (width > 0 && height > 0 && count > maxPixels) {
        return;
    }
    const uint32_t seed = in.take(4);
    // At least one pixel is allocated even for a refused size, so encodePng always gets a valid
    // pointer.
    std::vector<uint32_t> pixels(static_cast<size_t>(width > 0 && height > 0 ? count : 1));
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Pixels are derived from the seed and the index, so four input bytes vary every pixel
        // value.
        pixels[i] = (seed + static_cast<uint32_t>(i)) * 2654435761u;
    }
    const std::vector<uint8_t> png = encodePng(pixels.data(), width, height);
    // Any size with a side of zero or less must yield an empty result.
    if (width <= 0 || height <= 0) {
        require(png.empty());
        return;
    }
    require(png.size() >= 8 && std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) == 0);
    std::vector<uint8_t> packed;
    bool ended = false;
    bool headerSeen = false;
    // Each chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, 12 bytes plus the
    // body; the walk must end exactly at the end of the data, and nothing may follow IEND.
    for (size_t at = 8; at < png.size();) {
        require(!ended && png.size() - at >= 12);
        const uint32_t length = bigEndian(&png[at]);
        // Written as a subtraction so it cannot overflow, since at + 12 is already known to fit.
        require(length <= png.size() - at - 12);
        const uint8_t* type = &png[at + 4];
        const uint8_t* body = type + 4;
        // The CRC covers the type and the body, not the length field.
        require(bigEndian(body + length) == static_cast<uint32_t>(crc32(0, type, 4 + length)));
        if (std::memcmp(type, "IHDR", 4) == 0) {
            require(!headerSeen && length == 13);
            require(bigEndian(body) == static_cast<uint32_t>(width) &&
                    bigEndian(body + 4) == static_cast<uint32_t>(height));
            // Bit depth 8, colour type 2 (RGB), compression 0, filter method 0, no interlace.
            require(body[8] == 8 && body[9] == 2 && body[10] == 0 && body[11] == 0 && body[12] == 0);
            headerSeen = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            require(headerSeen);
            packed.insert(packed.end(), body, body + length);
        } else {
            // Any chunk other than IHDR or IDAT must be an empty IEND.
            require(std::memcmp(type, "IEND", 4) == 0 && length == 0);
            ended = true;
        }
        at += 12 + length;
    }
    require(ended);
    // Each row is one filter byte followed by three bytes per pixel.
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
    // One byte more than expected, so output that inflates too long cannot fit exactly and the
    // exact size is checked through rowsSize.
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(height) + 1);
    uLongf rowsSize = rows.size();
    require(uncompress(rows.data(), &rowsSize, packed.data(), packed.size()) == Z_OK);
    require(rowsSize == rows.size() - 1);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const uint8_t* row = &rows[y * rowBytes];
        // Filter type 0, so the row bytes are the pixels as given.
        require(row[0] == 0);
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            const uint32_t p = pixels[y * static_cast<size_t>(width) + x];
            // Red, green and blue come from bits 16-23, 8-15 and 0-7; the top byte is not stored.
            require(row[1 + 3 * x] == static_cast<uint8_t>(p >> 16) && row[2 + 3 * x] == static_cast<uint8_t>(p >> 8) &&
                    row[3 + 3 * x] == static_cast<uint8_t>(p));
        }
    }
}

// A sample value that says where it is: frame index and channel.
int16_t sampleAt(uint64_t index)
{
    // Computed from the interleaved sample index, so every value in the file can be checked by its
    // position alone.
    return static_cast<int16_t>(index * 40503u >> 3);
}

const std::string& scratchFolder()
{
    // Made once per process with mkdtemp and reused by every input.
    static const std::string folder = [] {
        char name[] = "/tmp/fuzz-wav-XXXXXX";
        require(mkdtemp(name) != nullptr);
        return std::string(name);
    }();
    return folder;
}

// Writes 0 to 16 blocks of 0 to 2048 frames each, then finishes with a frame count to keep taken
// from three input bytes; the file must then hold min(sent, keep) frames.
void fuzzWav(Input& in)
{
    PendingFile file(scratchFolder() + "/out.wav");
    std::string error;
    require(file.open(error));
    WavWriter wav(file);
    require(wav.begin());
    const int blocks = static_cast<int>(in.take(1) % 17);
    std::vector<int16_t> block;
    uint64_t sent = 0;
    for (int b = 0; b < blocks; ++b) {
        const uint32_t frames = in.take(2) % 2049;
        block.resize(2 * size_t{frames});
        for (size_t i = 0; i < block.size(); ++i) {
            // 2 * sent + i is the sample's position across all blocks, so the file holds one
            // continuous sequence no matter how it was split.
            block[i] = sampleAt(2 * sent + i);
        }
        require(wav.append(block.data(), frames));
        sent += frames;
    }
    const uint32_t keep = in.take(3);
    require(wav.finish(keep));
    // E.g. 3000 frames sent with keep 1000 leaves 1000; a keep larger than what was sent keeps
    // everything.
    const uint64_t held = std::min<uint64_t>(sent, keep);
    require(wav.sampleFrames() == held);
    // Four bytes per 16-bit stereo frame after the header.
    require(file.size() == wavHeaderBytes + 4 * held);

    std::vector<uint8_t> bytes(file.size());
    // Reads back through the writer's own descriptor, at offset 0.
    require(pread(file.descriptor(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    require(std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVEfmt ", 8) == 0);
    // The RIFF size is 36 header bytes plus the data bytes.
    require(littleEndian(&bytes[4]) == 36 + 4 * held);
    require(std::memcmp(&bytes[36], "data", 4) == 0 && littleEndian(&bytes[40]) == 4 * held);
    for (uint64_t i = 0; i < 2 * held; ++i) {
        int16_t value;
        // memcpy avoids an unaligned read and takes the host's byte order.
        std::memcpy(&value, &bytes[wavHeaderBytes + 2 * i], 2);
        require(value == sampleAt(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    // The first input byte chooses the writer; the rest feeds it.
    if (in.take(1) % 2 == 0) {
        fuzzPng(in);
    } else {
        fuzzWav(in);
    }
    return 0;
}
