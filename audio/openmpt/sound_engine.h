#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "audio/sound_library.h"

struct openmpt_module;

// The mixer type this layer reports for 16-bit integer buffers. Anything but
// FSOUND_MIXER_FLOAT32 means 16-bit to the DSP callbacks; 2 is one such value.
inline constexpr signed char FSOUND_MIXER_INT16 = 2;

// Sample frames per mixed block: the live device's buffer and the offline block.
inline constexpr int mixBlockFrames = 1024;
inline constexpr int maxDspUnits = 16;
inline constexpr int maxModules = 8;

struct FSOUND_DSPUNIT {
    FSOUND_DSPCALLBACK callback = nullptr;
    int priority = 0;
    void* userValue = nullptr;
    // The only field the control thread writes while the mixer may run.
    std::atomic<bool> active{false};
};

struct FMUSIC_MODULE {
    openmpt_module* player = nullptr;
    bool everPlayed = false;
};

// One sound library instance without its output: modules, the DSP chain and the
// mixing of blocks. The live layer feeds SDL's audio thread from one; the offline
// renderer pulls blocks from another. Handles are slots of fixed pools, so a
// handle from elsewhere, a stale one or null is recognised and ignored.
//
// Control calls (load, play, free, create, setActive) come from one thread; mix()
// may run on another at the same time. mix() never allocates, locks or waits.
class SoundEngine {
public:
    SoundEngine(int mixRate, signed char mixerType);
    ~SoundEngine();  // frees every module; mixing must have stopped
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    int mixRate() const { return rate; }
    signed char mixerType() const { return mixer; }

    // Null when the bytes are not a module libopenmpt accepts or the pool is full.
    FMUSIC_MODULE* loadModule(const void* data, size_t length);
    // Starts the module from its beginning with the next mixed block (any other
    // module stops). False for a handle this engine does not hold.
    bool play(FMUSIC_MODULE* module);
    bool freeModule(FMUSIC_MODULE* module);
    // Created switched off. Null when the pool is full or the callback is null.
    FSOUND_DSPUNIT* createUnit(FSOUND_DSPCALLBACK callback, int priority, void* userValue);
    bool setActive(FSOUND_DSPUNIT* unit, bool active);

    // Renders `frames` sample frames of interleaved stereo 16-bit output, in blocks
    // of at most mixBlockFrames: the module, then every active unit in ascending
    // priority (equal priorities in creation order).
    void mix(int16_t* out, int frames);

    // Nanoseconds (steady clock) from the last play() to the end of the first block
    // that carried that module's sound, or -1 while none has been mixed.
    int64_t startLatencyNanoseconds() const;

    // The engine whose mix() is running on the calling thread, or null.
    static const SoundEngine* mixingOnThisThread();

private:
    bool holds(const FMUSIC_MODULE* module) const;
    bool holds(const FSOUND_DSPUNIT* unit) const;
    void stopPlaying(FMUSIC_MODULE* module);
    FMUSIC_MODULE* acquirePlaying();
    void mixBlock(int16_t* out, int frames);
    void renderModule(FMUSIC_MODULE* module, int frames);
    void* runChain(int frames);
    void writeOutput(const void* heard, int16_t* out, int frames);

    const int rate;
    const signed char mixer;

    FMUSIC_MODULE modules[maxModules];
    std::atomic<FMUSIC_MODULE*> playing{nullptr};
    // Hazard pointer: the module the mixer is rendering right now.
    std::atomic<FMUSIC_MODULE*> rendering{nullptr};

    FSOUND_DSPUNIT units[maxDspUnits];
    // Units [0, unitCount) are fully written; published with release.
    std::atomic<int> unitCount{0};

    std::atomic<int64_t> playRequestedAt{0};
    std::atomic<int64_t> startLatency{-1};
    std::atomic<bool> awaitingStart{false};

    // The library's first mix buffer: 16-bit or float values, two per frame.
    alignas(16) std::byte mixBuffer[mixBlockFrames * 2 * sizeof(float)];
};
