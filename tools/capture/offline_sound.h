#pragma once

#include <cstdint>
#include <string>

// The sound layer played offline from the start of the music: the module loaded as
// the intro loads it, with `noiseUnit` created switched off and switched through
// FSOUND_DSP_SetActive as in a run.
bool openOfflineSound(std::string& error);
// Mixes the next `sampleFrames` frames of 44100 Hz 16-bit stereo, interleaved.
void mixOfflineSound(int16_t* samples, uint32_t sampleFrames);
void closeOfflineSound();
