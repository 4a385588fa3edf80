// The sound library's calls in the page's main thread. The mixing runs in an
// AudioWorklet (platform/web/sound_worklet.js) on an instance of the same libopenmpt
// engine and noise unit (worklet_engine.cpp); these calls pass each request on to it
// through the page (platform/web/page_sound.js). Nothing here waits on the worklet.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "audio/openmpt/sound_engine.h"
#include "audio/sound_library.h"

namespace {

// Handles are tokens for what the worklet holds; one module and one unit are all the
// intro makes.
FMUSIC_MODULE theModule;
FSOUND_DSPUNIT theUnit;
bool soundOpen = false;
bool moduleLoaded = false;
bool unitMade = false;
bool unitActive = false;

}  // namespace

// 1 when the page's sound (started by the user's click or key) can take requests.
EM_JS(int, pageSoundOpen, (int mixRate), { return Module.pageSound && Module.pageSound.open(mixRate) ? 1 : 0; });
EM_JS(void, pageSoundSend, (const char* request, int value), {
    if (Module.pageSound) Module.pageSound.send(UTF8ToString(request), value);
});
EM_JS(void, pageSoundLoad, (const void* data, int length), {
    if (Module.pageSound) Module.pageSound.load(HEAPU8.slice(data, data + length));
});

extern "C" {

signed char FSOUND_Init(int mixRate, int, unsigned int)
{
    if (soundOpen) return 1;
    soundOpen = mixRate > 0 && pageSoundOpen(mixRate) == 1;
    return soundOpen ? 1 : 0;
}

void FSOUND_Close()
{
    if (!soundOpen) return;
    pageSoundSend("close", 0);
    soundOpen = moduleLoaded = unitMade = unitActive = false;
}

signed char FSOUND_GetMixer()
{
    return FSOUND_MIXER_INT16;
}

FMUSIC_MODULE* FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode, const int*, int)
{
    if (!soundOpen || moduleLoaded || (mode & FSOUND_LOADMEMORY) == 0 || nameOrData == nullptr || offset < 0 ||
        length <= 0) {
        return nullptr;
    }
    pageSoundLoad(nameOrData + offset, length);
    moduleLoaded = true;
    return &theModule;
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    if (!soundOpen || module != &theModule || !moduleLoaded) return 0;
    pageSoundSend("play", 0);
    return 1;
}

signed char FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    if (!soundOpen || module != &theModule || !moduleLoaded) return 0;
    pageSoundSend("free", 0);
    moduleLoaded = false;
    return 1;
}

// The worklet runs openSound itself on the module's bytes, so its unit is made there
// with its own copy of the same callback (noiseDsp) and priority; this is its token.
FSOUND_DSPUNIT* FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int, void*)
{
    if (!soundOpen || unitMade || callback == nullptr) return nullptr;
    unitMade = true;
    return &theUnit;
}

// Set every frame by the main part: only changes cross to the worklet.
signed char FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active)
{
    if (!soundOpen || unit != &theUnit || !unitMade) return 0;
    if ((active != 0) != unitActive) {
        unitActive = active != 0;
        pageSoundSend("noise", unitActive ? 1 : 0);
    }
    return 1;
}

}  // extern "C"
