#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The intro's sound without an audio device, for capturing: the same engine, the
// same noise unit at the same priority, mixed in blocks of the live device's size.
// Output is 44100 Hz, interleaved stereo (left, right), signed 16-bit.
inline constexpr int offlineSampleRate = 44100;
inline constexpr int offlineChannels = 2;

// From sample frame `frame` on (counted from the start of playback) the noise
// unit is switched on or off.
struct NoiseSwitch {
    int64_t frame;
    bool on;
};

// A running offline intro sound: the module playing from its start, the noise unit
// switched off. The noise draws from a generator of its own that starts like a
// fresh mixer thread's, so rendering leaves the caller's generator untouched.
class OfflineSound {
public:
    // A module libopenmpt rejects plays as silence, as live (the noise still works).
    OfflineSound(const uint8_t* module, uint32_t length);
    ~OfflineSound();
    OfflineSound(const OfflineSound&) = delete;
    OfflineSound& operator=(const OfflineSound&) = delete;

    bool moduleLoaded() const;
    // Like switching the live unit: takes effect from the next block mixed, so a
    // block already partly handed out keeps the state it was mixed with.
    void setNoise(bool on);
    // Writes the next `frames` sample frames (2 x frames values) to `out`.
    void render(int16_t* out, int64_t frames);

private:
    struct State;
    std::unique_ptr<State> state;
};

// `frameCount` sample frames of the whole run with the noise switched as scheduled
// (switches sorted by frame). A switch takes effect at the first block that starts
// at or after its frame, as the live mixer picks it up at its next block.
std::vector<int16_t> renderIntroSound(const uint8_t* module, uint32_t length, const std::vector<NoiseSwitch>& schedule,
                                      int64_t frameCount);
