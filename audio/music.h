#pragma once

#include <cstdint>

#include "audio/sound_library.h"

// The noise DSP unit, created switched off by openSound; switched by the main part.
extern FSOUND_DSPUNIT* noiseUnit;

inline constexpr int soundMixRate = 44100;
// After the music is mixed into the block.
inline constexpr int noisePriority = 300;

// Opens the sound library, loads the built-in module and creates the noise unit.
FMUSIC_MODULE* openSound();
// The same with the module's bytes given; they must stay in place until closeSound.
FMUSIC_MODULE* openSound(const uint8_t* module, uint32_t length);
void startMusic(FMUSIC_MODULE* module);
void closeSound(FMUSIC_MODULE* module);

// Fills the chain's buffer with non-negative static, in the mixer's format.
void* FSOUND_API noiseDsp(void* originalBuffer, void* buffer, int length, void* userValue);
