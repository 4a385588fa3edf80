// The sound library inside the page's AudioWorklet: the eight calls on one SoundEngine
// with no device, its blocks pulled by the worklet's process(). Built as a standalone
// wasm of its own (no emscripten glue: a worklet cannot fetch or import scripts). The
// worklet runs the desktop's own openSound, startMusic and closeSound on it, so the
// module, the noise unit and its callback are the desktop's.
#include <emscripten/emscripten.h>

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <optional>

#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"

namespace {

std::optional<SoundEngine> engine;
FMUSIC_MODULE* module = nullptr;
// The module's bytes stay here from load to close, as openSound requires.
uint8_t* moduleBytes = nullptr;
// The engine mixes whole blocks of mixBlockFrames, as on the desktop (the module's
// rendering and the noise's switching follow the blocks); the worklet takes them 128
// frames at a time.
int16_t block[mixBlockFrames * 2];
int blockTaken = mixBlockFrames;
inline constexpr int largestPull = 4096;
int16_t pulled[largestPull * 2];
// The built-in module's restart position (its header): where the song goes on after its end.
inline constexpr int32_t restartOrder = 2;
// Later than any song: a seek there stops at the song's end.
inline constexpr double pastTheEndSeconds = 1e9;

}  // namespace

extern "C" {

signed char FSOUND_Init(int mixRate, int, unsigned int)
{
    if (engine) return 1;
    if (mixRate <= 0) return 0;
    engine.emplace(mixRate, FSOUND_MIXER_INT16);
    return 1;
}

void FSOUND_Close()
{
    engine.reset();
}

signed char FSOUND_GetMixer()
{
    return engine ? engine->mixerType() : FSOUND_MIXER_INT16;
}

FMUSIC_MODULE* FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode, const int*, int)
{
    if (!engine || (mode & FSOUND_LOADMEMORY) == 0 || nameOrData == nullptr || offset < 0 || length <= 0) {
        return nullptr;
    }
    return engine->loadModule(nameOrData + offset, static_cast<size_t>(length));
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* song)
{
    return engine && engine->play(song) ? 1 : 0;
}

signed char FMUSIC_FreeSong(FMUSIC_MODULE* song)
{
    return engine && engine->freeModule(song) ? 1 : 0;
}

FSOUND_DSPUNIT* FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int priority, void* userValue)
{
    return engine ? engine->createUnit(callback, priority, userValue) : nullptr;
}

signed char FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active)
{
    return engine && engine->setActive(unit, active != 0) ? 1 : 0;
}

// What the worklet calls. The module's bytes are written by the worklet into the
// buffer workletModuleBuffer hands out, then workletOpenSound takes them.
EMSCRIPTEN_KEEPALIVE uint8_t* workletModuleBuffer(int length)
{
    std::free(moduleBytes);
    moduleBytes = length > 0 ? static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length))) : nullptr;
    return moduleBytes;
}

// 1 when the module loaded.
EMSCRIPTEN_KEEPALIVE int workletOpenSound(int length)
{
    if (moduleBytes == nullptr || length <= 0) return 0;
    module = openSound(moduleBytes, static_cast<uint32_t>(length));
    return module != nullptr ? 1 : 0;
}

// The position in the song `seconds` after its start, the song going round from its
// restart position after its end as the player does. Its length is timed by a seek past
// the end, at the rate the player now mixes at: the duration libopenmpt keeps from
// loading is timed at its own default rate and drifts from a run at ours.
double songPosition(openmpt_module* player, double seconds)
{
    const double length = openmpt_module_set_position_seconds(player, pastTheEndSeconds);
    const double loopStart = openmpt_module_set_position_order_row(player, restartOrder, 0);
    if (seconds < length || length <= loopStart) return seconds;
    return loopStart + std::fmod(seconds - length, length - loopStart);
}

// The music from startMs on (0: from its beginning, as startMusic alone does).
// libopenmpt seeks to the start of a row, so the seek aims at or before the moment and
// what lies between is mixed and dropped: the music then lines up, to the sample frame,
// with a run that played from the start (once the notes struck before the moment, which
// a seek only approximates, have faded).
EMSCRIPTEN_KEEPALIVE void workletStartMusic(int startMs)
{
    startMusic(module);
    if (startMs <= 0 || module == nullptr || module->player == nullptr || !engine) return;
    openmpt_module* player = module->player;
    const int rate = engine->mixRate();
    // libopenmpt times rows in samples of the last rate it mixed at: make that ours first.
    openmpt_module_read_interleaved_stereo(player, rate, 0, pulled);
    const double target = songPosition(player, startMs / 1000.0);
    double reached = openmpt_module_set_position_seconds(player, target);
    for (double back = 0.05; reached > target && back < target + 1; back *= 2) {
        reached = openmpt_module_set_position_seconds(player, std::max(0.0, target - back));
    }
    for (auto rest = static_cast<int64_t>(std::llround((target - reached) * rate)); rest > 0;) {
        const auto frames = static_cast<int32_t>(std::min<int64_t>(rest, largestPull));
        openmpt_module_read_interleaved_stereo(player, rate, static_cast<size_t>(frames), pulled);
        rest -= frames;
    }
}

EMSCRIPTEN_KEEPALIVE void workletSwitchNoise(int on)
{
    FSOUND_DSP_SetActive(noiseUnit, on != 0 ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void workletCloseSound()
{
    if (module != nullptr) closeSound(module);
    module = nullptr;
    noiseUnit = nullptr;
}

// Interleaved stereo 16-bit: `frames` (at most largestPull) mixed frames, or silence
// when the sound is closed.
EMSCRIPTEN_KEEPALIVE int16_t* workletMix(int frames)
{
    if (frames > largestPull) frames = largestPull;
    for (int done = 0; done < frames; ++done) {
        if (blockTaken == mixBlockFrames) {
            if (engine) {
                engine->mix(block, mixBlockFrames);
            } else {
                std::fill(std::begin(block), std::end(block), int16_t{0});
            }
            blockTaken = 0;
        }
        pulled[2 * done] = block[2 * blockTaken];
        pulled[2 * done + 1] = block[2 * blockTaken + 1];
        ++blockTaken;
    }
    return pulled;
}

}  // extern "C"
