/*
 * Builds the bytes the captures write: PNG through PngEncoder, raw little-endian words, packed
 * rgb24 for the video encoder, and the 44-byte WAV header placed before 16-bit stereo samples. The
 * static_assert serves packRgb24, whose word copies give R, G, B order only on a little-endian
 * machine.
 */
#include "media/image_files.h"

#include <bit>
#include <cstring>

#include "media/png_encoder.h"

static_assert(std::endian::native == std::endian::little, "rgb24 is packed from words as held in memory");

namespace {

// Least significant byte first, as WAV and the raw format want; bytes above `bytes` are dropped.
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

}  // namespace

std::vector<uint8_t> encodePng(const uint32_t* pixels, int32_t width, int32_t height)
{
    PngEncoder encoder;
    return encoder.encode(pixels, width, height);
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
        // For example, 0x00112233 swaps to 0x33221100 and shifts to 0x00332211, held in memory as
        // 11 22 33. The first word is a's three bytes with b's lowest on top, and so on across the
        // three words.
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
    // The RIFF size counts what follows its own 8 bytes: the 36 header bytes left plus the data,
    // so one second (44100 frames at 4 bytes) gives 36 + 176400.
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
