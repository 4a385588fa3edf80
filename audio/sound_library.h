#pragma once

// The sound library's calls, as the intro uses them: module playback from memory
// and DSP units that post-process every mixed block. On Windows they come from
// fmod.dll; on Linux from our own layer on libopenmpt and SDL2 (audio/openmpt_sdl/).

#if defined(_WIN32)
#define FSOUND_API __stdcall
#else
#define FSOUND_API
#endif

struct FMUSIC_MODULE;
struct FSOUND_DSPUNIT;

// Called on the mixer thread for every block: the library's first mix buffer, the
// buffer handed along the chain, the block length in sample frames, the unit's user
// value. Returns the buffer that goes on down the chain.
using FSOUND_DSPCALLBACK = void*(FSOUND_API*)(void* originalBuffer, void* buffer, int length, void* userValue);

inline constexpr unsigned int FSOUND_LOADMEMORY = 0x8000;
// FSOUND_GetMixer's answer when the chain's buffers hold 32-bit floats.
inline constexpr signed char FSOUND_MIXER_FLOAT32 = 5;

extern "C" {
signed char FSOUND_API FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned int flags);
void FSOUND_API FSOUND_Close();
signed char FSOUND_API FSOUND_GetMixer();
FMUSIC_MODULE* FSOUND_API FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode,
                                            const int* sampleList, int sampleListCount);
signed char FSOUND_API FMUSIC_PlaySong(FMUSIC_MODULE* module);
signed char FSOUND_API FMUSIC_FreeSong(FMUSIC_MODULE* module);
FSOUND_DSPUNIT* FSOUND_API FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int priority, void* userValue);
signed char FSOUND_API FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active);
}
