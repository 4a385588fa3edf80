#include "audio/openmpt/sound_engine.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<int64_t>::is_always_lock_free);
static_assert(std::atomic<FMUSIC_MODULE*>::is_always_lock_free);

thread_local const SoundEngine* engineMixingHere = nullptr;

// Float buffers carry values on the 16-bit scale (full scale 32768), the scale
// the DSP callbacks write in whatever the mixer type.
constexpr float floatFullScale = 32768.0f;

int64_t steadyNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int16_t toSample(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 32767.0f) {
        return 32767;
    }
    if (value <= -32768.0f) {
        return -32768;
    }
    return static_cast<int16_t>(value);
}

}  // namespace

SoundEngine::SoundEngine(int mixRate, signed char mixerType) : rate(mixRate), mixer(mixerType) {}

SoundEngine::~SoundEngine()
{
    for (FMUSIC_MODULE& module : modules) {
        if (module.player != nullptr) {
            openmpt_module_destroy(module.player);
        }
    }
}

const SoundEngine* SoundEngine::mixingOnThisThread()
{
    return engineMixingHere;
}

bool SoundEngine::holds(const FMUSIC_MODULE* module) const
{
    for (const FMUSIC_MODULE& slot : modules) {
        if (&slot == module) {
            return slot.player != nullptr;
        }
    }
    return false;
}

bool SoundEngine::holds(const FSOUND_DSPUNIT* unit) const
{
    const int count = unitCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        if (&units[i] == unit) {
            return true;
        }
    }
    return false;
}

FMUSIC_MODULE* SoundEngine::loadModule(const void* data, size_t length)
{
    if (data == nullptr || length == 0) {
        return nullptr;
    }
    FMUSIC_MODULE* slot = nullptr;
    for (FMUSIC_MODULE& candidate : modules) {
        if (candidate.player == nullptr) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) {
        return nullptr;
    }
    openmpt_module* player = openmpt_module_create_from_memory2(
        data, length, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (player == nullptr) {
        return nullptr;
    }
    // The song never ends: after its last order it goes on at its restart position.
    openmpt_module_set_repeat_count(player, -1);
    // libopenmpt dithers 16-bit output with random noise by default; without it a
    // render is a function of the module alone, which offline capture relies on.
    openmpt_module_ctl_set_integer(player, "dither", 0);
    slot->player = player;
    slot->everPlayed = false;
    return slot;
}

void SoundEngine::stopPlaying(FMUSIC_MODULE* module)
{
    FMUSIC_MODULE* expected = module;
    playing.compare_exchange_strong(expected, nullptr);
    // The mixer finishes the block it may be rendering; at most one block's wait,
    // and only ever on the control thread.
    while (rendering.load() == module) {
        std::this_thread::yield();
    }
}

bool SoundEngine::play(FMUSIC_MODULE* module)
{
    if (!holds(module)) {
        return false;
    }
    FMUSIC_MODULE* previous = playing.exchange(nullptr);
    if (previous != nullptr) {
        stopPlaying(previous);
    }
    // A fresh module already stands at its beginning; seek only for a replay.
    if (module->everPlayed) {
        openmpt_module_set_position_seconds(module->player, 0.0);
    }
    module->everPlayed = true;
    playRequestedAt.store(steadyNanoseconds());
    startLatency.store(-1);
    awaitingStart.store(true);
    playing.store(module);
    return true;
}

bool SoundEngine::freeModule(FMUSIC_MODULE* module)
{
    if (!holds(module)) {
        return false;
    }
    stopPlaying(module);
    openmpt_module_destroy(module->player);
    module->player = nullptr;
    return true;
}

FSOUND_DSPUNIT* SoundEngine::createUnit(FSOUND_DSPCALLBACK callback, int priority, void* userValue)
{
    const int count = unitCount.load(std::memory_order_relaxed);
    if (callback == nullptr || count == maxDspUnits) {
        return nullptr;
    }
    FSOUND_DSPUNIT& unit = units[count];
    unit.callback = callback;
    unit.priority = priority;
    unit.userValue = userValue;
    unit.active.store(false);
    unitCount.store(count + 1, std::memory_order_release);
    return &unit;
}

bool SoundEngine::setActive(FSOUND_DSPUNIT* unit, bool active)
{
    if (!holds(unit)) {
        return false;
    }
    // The flag carries no other data, so no ordering is needed.
    unit->active.store(active, std::memory_order_relaxed);
    return true;
}

int64_t SoundEngine::startLatencyNanoseconds() const
{
    return startLatency.load();
}

FMUSIC_MODULE* SoundEngine::acquirePlaying()
{
    FMUSIC_MODULE* module = playing.load();
    if (module == nullptr) {
        return nullptr;
    }
    // An exchange, not a store: the check below must not be read before the hazard
    // is seen. A store-release then a load-acquire keep that order on ARM, but
    // emulators that translate each on its own (qemu-user on x86) let the load pass
    // the store, and the control thread then frees the module under the mixer.
    rendering.exchange(module);
    if (playing.load() != module) {
        rendering.store(nullptr);
        return nullptr;
    }
    return module;
}

void SoundEngine::renderModule(FMUSIC_MODULE* module, int frames)
{
    const size_t values = static_cast<size_t>(frames) * 2;
    if (mixer == FSOUND_MIXER_FLOAT32) {
        float* buffer = reinterpret_cast<float*>(mixBuffer);
        size_t rendered = 0;
        if (module != nullptr) {
            rendered = 2 * openmpt_module_read_interleaved_float_stereo(module->player, rate, frames, buffer);
            for (size_t i = 0; i < rendered; ++i) {
                buffer[i] *= floatFullScale;
            }
        }
        std::fill(buffer + rendered, buffer + values, 0.0f);
    } else {
        int16_t* buffer = reinterpret_cast<int16_t*>(mixBuffer);
        size_t rendered = 0;
        if (module != nullptr) {
            rendered = 2 * openmpt_module_read_interleaved_stereo(module->player, rate, frames, buffer);
        }
        std::fill(buffer + rendered, buffer + values, int16_t{0});
    }
}

void* SoundEngine::runChain(int frames)
{
    // The active units of this block in ascending priority; a stable insertion
    // sort keeps equal priorities in creation order.
    FSOUND_DSPUNIT* chain[maxDspUnits];
    int length = 0;
    const int count = unitCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        if (!units[i].active.load(std::memory_order_relaxed)) {
            continue;
        }
        int at = length++;
        while (at > 0 && chain[at - 1]->priority > units[i].priority) {
            chain[at] = chain[at - 1];
            --at;
        }
        chain[at] = &units[i];
    }
    void* buffer = mixBuffer;
    for (int i = 0; i < length; ++i) {
        void* passedOn = chain[i]->callback(mixBuffer, buffer, frames, chain[i]->userValue);
        // A unit that hands nothing on leaves the chain's buffer as it was.
        if (passedOn != nullptr) {
            buffer = passedOn;
        }
    }
    return buffer;
}

void SoundEngine::writeOutput(const void* heard, int16_t* out, int frames)
{
    const size_t values = static_cast<size_t>(frames) * 2;
    if (mixer == FSOUND_MIXER_FLOAT32) {
        const float* source = static_cast<const float*>(heard);
        for (size_t i = 0; i < values; ++i) {
            out[i] = toSample(source[i]);
        }
    } else {
        std::memcpy(out, heard, values * sizeof(int16_t));
    }
}

void SoundEngine::mixBlock(int16_t* out, int frames)
{
    FMUSIC_MODULE* module = acquirePlaying();
    renderModule(module, frames);
    if (module != nullptr) {
        rendering.store(nullptr);
    }
    writeOutput(runChain(frames), out, frames);
    if (module != nullptr && awaitingStart.load(std::memory_order_relaxed) && awaitingStart.exchange(false)) {
        startLatency.store(steadyNanoseconds() - playRequestedAt.load());
    }
}

void SoundEngine::mix(int16_t* out, int frames)
{
    if (out == nullptr) {
        return;
    }
    const SoundEngine* outer = engineMixingHere;
    engineMixingHere = this;
    while (frames > 0) {
        const int block = std::min(frames, mixBlockFrames);
        mixBlock(out, block);
        out += static_cast<ptrdiff_t>(block) * 2;
        frames -= block;
    }
    engineMixingHere = outer;
}
