#pragma once

#include <cstdint>
#include <limits>

#include "media/output_files.h"

// The most 16-bit stereo sample frames a WAV file holds: its RIFF size, 36 bytes more than
// the sound's, must fit in 32 bits. At 44100 Hz that is a little over 24347 seconds.
inline constexpr uint64_t maxWavSampleFrames = (0xFFFFFFFFull - 36) / 4;

// 16-bit stereo sound at 44100 Hz written into a pending file as a WAV: the header
// first, its sizes set once the length is known.
class WavWriter {
public:
    explicit WavWriter(PendingFile& file) : file_(file) {}

    // Writes the header of a WAV without sound yet.
    bool begin();
    // Appends interleaved sample frames. False when the file does not take them, or
    // when the WAV would hold more than its 32-bit sizes can say.
    bool append(const int16_t* samples, uint32_t sampleFrames);
    // Cuts the sound to its first `keep` sample frames when it holds more, and sets
    // the header's sizes to what it holds.
    bool finish(uint64_t keep = std::numeric_limits<uint64_t>::max());
    uint64_t sampleFrames() const { return frames_; }

private:
    PendingFile& file_;
    uint64_t frames_ = 0;
};
