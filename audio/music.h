#pragma once

#include "audio/sound_library.h"

// The noise DSP unit, created switched off by openSound; switched by the main part.
extern FSOUND_DSPUNIT* noiseUnit;

FMUSIC_MODULE* openSound();
void startMusic(FMUSIC_MODULE* module);
void closeSound(FMUSIC_MODULE* module);

// Fills the chain's buffer with non-negative static, in the mixer's format.
void* FSOUND_API noiseDsp(void* originalBuffer, void* buffer, int length, void* userValue);
