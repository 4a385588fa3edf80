#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Sample frames (stereo pairs) at 44100 Hz from the start of the music to `elapsedMs`.
inline uint64_t sampleFrameAt(int64_t elapsedMs)
{
    return static_cast<uint64_t>(elapsedMs) * 441 / 10;
}

// Receives one block of interleaved 16-bit stereo; returns false to stop early.
using SoundSink = std::function<bool(const int16_t* samples, uint32_t sampleFrames)>;

// Renders the intro's sound for [fromMs, fromMs + durationMs) offline through the sound
// layer, with the noise unit switched at the times of the frames of an `fps` video that
// starts at fromMs, exactly as the main part switches it. The music is played from its
// start, with the noise switched at 60 frames per second before fromMs, so every span
// sounds as it does in a run. `progress` is told the sample frames done so far, also
// before the span begins, and stops the rendering by returning false.
// Returns false when stopped, with `error` set when the sound layer cannot render.
bool renderSoundSpan(int32_t fromMs, int32_t durationMs, int32_t fps, const SoundSink& sink,
                     const std::function<bool(uint64_t done, uint64_t total)>& progress, std::string& error);
