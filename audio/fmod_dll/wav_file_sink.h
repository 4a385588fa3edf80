#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "audio/fmod_dll/block_sink.h"
#include "audio/openmpt/sound_engine.h"

// Writes what a device would play to a 16-bit stereo WAV file, at the pace a device
// would take it (block n is handed on n blocks' time after the first), so that a
// program timed by its own clock hears its music where it expects it. For tests
// and for machines without a sound card.
class WavFileSink final : public BlockSink {
public:
    // Null, with errno set, when the file cannot be created.
    static std::unique_ptr<WavFileSink> create(const char* path, int sampleRate);
    ~WavFileSink() override;  // completes the header's lengths and closes the file

    int16_t* nextBlock(const std::atomic<bool>& stop) override;
    bool submit() override;

private:
    WavFileSink(std::FILE* file, int sampleRate);

    std::FILE* file;
    const int rate;
    uint32_t dataBytes = 0;
    int64_t blocksWritten = 0;
    std::chrono::steady_clock::time_point start;
    int16_t block[mixBlockFrames * 2] = {};
};
