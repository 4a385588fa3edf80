#pragma once

#include <string>
#include <vector>

#include "audio/sound_library.h"

// The sound library's calls with nothing behind them: tests link this in place of a
// real library and read back what the intro asked of it. No device, no thread.
struct FakeSoundLibrary {
    // Scripted answers.
    signed char initResult = 1;
    signed char mixer = 2;  // 16-bit buffers
    bool loadFails = false;

    // Observed: every call but FSOUND_DSP_SetActive and FSOUND_GetMixer, in order,
    // written like "FSOUND_Init(44100, 64, 0)". Handles read "module" or "unit" when
    // they are the ones this fake gave out, "null" or "other" otherwise; the song's
    // bytes read "data", the DSP callback "callback".
    std::vector<std::string> calls;
    const char* songData = nullptr;
    FSOUND_DSPCALLBACK dspCallback = nullptr;
    // Switches are counted, not listed: the main part switches on every frame.
    int switchedOn = 0;
    int switchedOff = 0;
    int switchedOther = 0;  // switches of a handle this fake did not give out
};

extern FakeSoundLibrary fakeSound;

// Back to a fresh fake.
void resetFakeSound();

// The handles this fake gives out.
FMUSIC_MODULE* fakeSoundModule();
FSOUND_DSPUNIT* fakeSoundUnit();
