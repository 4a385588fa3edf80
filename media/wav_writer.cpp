/*
 * Writes 16-bit stereo sound as a WAV into a PendingFile: begin empties the file and writes a
 * header with zero sizes, append adds 4 bytes per sample frame, and finish rewrites the header
 * through writeAt.
 */
#include "media/wav_writer.h"

#include <algorithm>

#include "media/image_files.h"

namespace {

constexpr uint64_t bytesPerSampleFrame = 4;

}  // namespace

bool WavWriter::begin()
{
    frames_ = 0;
    return file_.truncate(0) && file_.write(wavHeader(0).data(), wavHeaderBytes);
}

bool WavWriter::append(const int16_t* samples, uint32_t sampleFrames)
{
    // A subtraction, so adding to frames_ cannot overflow; frames_ never exceeds the maximum.
    if (sampleFrames > maxWavSampleFrames - frames_) {
        return false;
    }
    if (!file_.write(samples, sampleFrames * bytesPerSampleFrame)) {
        return false;
    }
    frames_ += sampleFrames;
    return true;
}

bool WavWriter::finish(uint64_t keep)
{
    if (keep < frames_) {
        if (!file_.truncate(wavHeaderBytes + keep * bytesPerSampleFrame)) {
            return false;
        }
        frames_ = keep;
    }
    // frames_ is at most maxWavSampleFrames, which fits in 32 bits.
    return file_.writeAt(0, wavHeader(static_cast<uint32_t>(frames_)));
}
