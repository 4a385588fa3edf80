/*
 * Writes 16-bit stereo PCM to a WAV file at a device's pace: create() writes a header with zero
 * lengths, nextBlock() waits for the block's due time and lends the one internal buffer, and
 * submit() appends it as little-endian bytes. The destructor rewrites the header with the final
 * length.
 */
#include "audio/fmod_dll/wav_file_sink.h"

#include <thread>

namespace {

constexpr int channels = 2;
constexpr int bytesPerSample = 2;
constexpr uint32_t headerBytes = 44;
// With 1024-frame blocks this is 1024 × 2 × 2 = 4096 bytes.
constexpr uint32_t blockBytes = mixBlockFrames * channels * bytesPerSample;
// RIFF lengths are 32-bit; a run that long stops writing rather than wrap them.
constexpr uint32_t maxDataBytes = 0xFFFFFFFFu - headerBytes - blockBytes;

void putLittleEndian(unsigned char* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

bool writeHeader(std::FILE* file, int sampleRate, uint32_t dataBytes)
{
    unsigned char header[headerBytes] = {'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                         ' ', 16,  0,   0,   0, 1, 0,   0,   0,   0,   0,   0,   0,   0,   0,
                                         0,   0,   0,   0,   0, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
    // The RIFF length counts all bytes after its first 8, which is 36 bytes of header plus the
    // data.
    putLittleEndian(header + 4, headerBytes - 8 + dataBytes, 4);
    putLittleEndian(header + 22, channels, 2);
    putLittleEndian(header + 24, static_cast<uint32_t>(sampleRate), 4);
    putLittleEndian(header + 28, static_cast<uint32_t>(sampleRate) * channels * bytesPerSample, 4);
    putLittleEndian(header + 32, channels * bytesPerSample, 2);
    putLittleEndian(header + 34, 8 * bytesPerSample, 2);
    putLittleEndian(header + 40, dataBytes, 4);
    return std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(header, 1, headerBytes, file) == headerBytes;
}

bool writeSamples(std::FILE* file, const int16_t* samples, int count)
{
    unsigned char bytes[blockBytes];
    for (int i = 0; i < count; ++i) {
        putLittleEndian(bytes + 2 * i, static_cast<uint16_t>(samples[i]), 2);
    }
    const size_t size = static_cast<size_t>(count) * bytesPerSample;
    // Flushing each block lets a failed write show up in this block's result.
    return std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0;
}

}  // namespace

std::unique_ptr<WavFileSink> WavFileSink::create(const char* path, int sampleRate)
{
    if (path == nullptr || sampleRate <= 0) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return nullptr;
    }
    // Writing the header first puts the samples at byte 44; the lengths are filled in when the
    // sink is destroyed.
    if (!writeHeader(file, sampleRate, 0) || std::fflush(file) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<WavFileSink>(new WavFileSink(file, sampleRate));
}

WavFileSink::WavFileSink(std::FILE* file, int sampleRate) : file(file), rate(sampleRate) {}

WavFileSink::~WavFileSink()
{
    writeHeader(file, rate, dataBytes);
    std::fclose(file);
}

int16_t* WavFileSink::nextBlock(const std::atomic<bool>& stop)
{
    if (blocksWritten == 0) {
        start = std::chrono::steady_clock::now();
    } else {
        // Whole blocks' worth of real time, counted from the first: no drift. Some
        // sleeps end up to a tick early (Windows counts whole milliseconds).
        const auto due = start + std::chrono::nanoseconds(blocksWritten * mixBlockFrames * 1'000'000'000LL / rate);
        while (std::chrono::steady_clock::now() < due) {
            std::this_thread::sleep_until(due);
        }
    }
    // Checked after the wait, so a stop requested during the sleep ends the loop; the cap stops
    // before one more block could push the length past 32 bits.
    if (stop.load() || dataBytes > maxDataBytes) {
        return nullptr;
    }
    return block;
}

bool WavFileSink::submit()
{
    if (!writeSamples(file, block, mixBlockFrames * channels)) {
        return false;
    }
    // Counted only after a successful write, so the final header and the pacing match what the
    // file holds.
    dataBytes += blockBytes;
    ++blocksWritten;
    return true;
}
