// The sound library's calls on Linux: one SoundEngine fed to an SDL audio device.

#include <SDL.h>

#include <cstdio>
#include <optional>

#include "audio/openmpt_sdl/sound_layer.h"

namespace {

struct LiveLayer {
    std::optional<SoundEngine> engine;
    SDL_AudioDeviceID device = 0;
    int bufferFrames = 0;
};

LiveLayer live;

// The library reports nothing to the intro, which goes on silent; the user is told why.
void sayWhyThereIsNoSound(const char* step)
{
    std::fprintf(stderr, "intro: no sound: %s (%s); going on without it\n", step, SDL_GetError());
}

void SDLCALL feedDevice(void* engine, Uint8* stream, int bytes)
{
    static_cast<SoundEngine*>(engine)->mix(reinterpret_cast<int16_t*>(stream), bytes / (2 * int{sizeof(int16_t)}));
}

}  // namespace

SoundEngine* liveSoundEngine()
{
    return live.engine ? &*live.engine : nullptr;
}

int liveDeviceBufferFrames()
{
    return live.bufferFrames;
}

extern "C" {

signed char FSOUND_API FSOUND_Init(int mixRate, int /*maxSoftwareChannels*/, unsigned int /*flags*/)
{
    if (live.engine) {
        return 1;
    }
    if (mixRate <= 0) {
        return 0;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayWhyThereIsNoSound("no audio driver could be started");
        return 0;
    }
    live.engine.emplace(mixRate, FSOUND_MIXER_INT16);
    SDL_AudioSpec wanted{};
    wanted.freq = mixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = mixBlockFrames;
    wanted.callback = feedDevice;
    wanted.userdata = &*live.engine;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts if the hardware differs, so the engine's
    // format is what goes out.
    live.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (live.device == 0) {
        sayWhyThereIsNoSound("no audio device could be opened");
        live.engine.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    live.bufferFrames = obtained.samples;
    // Mixing runs from now on (silence and the chain) so that a song starts at the next block.
    SDL_PauseAudioDevice(live.device, 0);
    return 1;
}

void FSOUND_API FSOUND_Close()
{
    if (!live.engine) {
        return;
    }
    // Joins the audio thread; only then may the engine go.
    SDL_CloseAudioDevice(live.device);
    live.device = 0;
    live.bufferFrames = 0;
    live.engine.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

signed char FSOUND_API FSOUND_GetMixer()
{
    if (const SoundEngine* engine = SoundEngine::mixingOnThisThread()) {
        return engine->mixerType();
    }
    return live.engine ? live.engine->mixerType() : FSOUND_MIXER_INT16;
}

FMUSIC_MODULE* FSOUND_API FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode,
                                            const int* /*sampleList*/, int /*sampleListCount*/)
{
    // Only loading from memory is offered; the intro has no files.
    if (!live.engine || (mode & FSOUND_LOADMEMORY) == 0 || nameOrData == nullptr || offset < 0 || length <= 0) {
        return nullptr;
    }
    return live.engine->loadModule(nameOrData + offset, static_cast<size_t>(length));
}

signed char FSOUND_API FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    return live.engine && live.engine->play(module) ? 1 : 0;
}

signed char FSOUND_API FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    return live.engine && live.engine->freeModule(module) ? 1 : 0;
}

FSOUND_DSPUNIT* FSOUND_API FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int priority, void* userValue)
{
    return live.engine ? live.engine->createUnit(callback, priority, userValue) : nullptr;
}

signed char FSOUND_API FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active)
{
    return live.engine && live.engine->setActive(unit, active != 0) ? 1 : 0;
}

}  // extern "C"
