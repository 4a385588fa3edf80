/*
 * Renders the intro's sound without a device: State mixes whole blocks into its own buffer, and
 * render() hands frames out of it in any size while keeping the live block boundaries.
 * renderIntroSound applies every schedule entry due at the current frame, then renders up to the
 * next entry's frame.
 */
#include "audio/openmpt/offline_render.h"

#include <algorithm>
#include <cstring>

#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"
#include "base/random.h"

static_assert(offlineSampleRate == soundMixRate);

struct OfflineSound::State {
    SoundEngine engine{soundMixRate, FSOUND_MIXER_INT16};
    FMUSIC_MODULE* module = nullptr;
    FSOUND_DSPUNIT* noise = nullptr;
    // The generator of the thread that would be mixing: fresh threads start at 1.
    uint32_t mixerRandomState = 1;
    int16_t block[mixBlockFrames * 2] = {};
    // Starting full means the first render mixes a block.
    int handedOut = mixBlockFrames;  // frames of `block` already rendered out

    void mixNextBlock()
    {
        // Swapping the thread's generator state around the mix gives the noise its own continuing
        // sequence and hands the caller's state back unchanged.
        uint32_t& threadState = randomState();
        const uint32_t callerState = threadState;
        threadState = mixerRandomState;
        engine.mix(block, mixBlockFrames);
        mixerRandomState = threadState;
        threadState = callerState;
        handedOut = 0;
    }
};

OfflineSound::OfflineSound(const uint8_t* module, uint32_t length) : state(std::make_unique<State>())
{
    state->module = state->engine.loadModule(module, length);
    state->noise = state->engine.createUnit(noiseDsp, noisePriority, nullptr);
    state->engine.play(state->module);
}

OfflineSound::~OfflineSound() = default;

bool OfflineSound::moduleLoaded() const
{
    return state->module != nullptr;
}

void OfflineSound::setNoise(bool on)
{
    state->engine.setActive(state->noise, on);
}

void OfflineSound::render(int16_t* out, int64_t frames)
{
    while (frames > 0) {
        if (state->handedOut == mixBlockFrames) {
            state->mixNextBlock();
        }
        // With 1000 frames handed out and 100 wanted, 24 are copied; the next pass mixes a fresh
        // block and copies the remaining 76.
        const int64_t count = std::min<int64_t>(frames, mixBlockFrames - state->handedOut);
        std::memcpy(out, state->block + 2 * state->handedOut, static_cast<size_t>(count) * 2 * sizeof(int16_t));
        state->handedOut += static_cast<int>(count);
        out += 2 * count;
        frames -= count;
    }
}

std::vector<int16_t> renderIntroSound(const uint8_t* module, uint32_t length, const std::vector<NoiseSwitch>& schedule,
                                      int64_t frameCount)
{
    if (frameCount <= 0) {
        return {};
    }
    OfflineSound sound(module, length);
    std::vector<int16_t> samples(static_cast<size_t>(frameCount) * 2);
    size_t next = 0;
    for (int64_t at = 0; at < frameCount;) {
        // Switches at or before the same frame are applied in order, so the last of them wins.
        while (next < schedule.size() && schedule[next].frame <= at) {
            sound.setNoise(schedule[next].on);
            ++next;
        }
        // Capping at frameCount means a switch beyond the end renders nothing past it.
        const int64_t until = next < schedule.size() ? std::min(frameCount, schedule[next].frame) : frameCount;
        sound.render(samples.data() + 2 * at, until - at);
        at = until;
    }
    return samples;
}
