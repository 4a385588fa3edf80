/*
 * Sets up and tears down the sound library for the intro and supplies the noise DSP callback.
 * openSound initialises output at soundMixRate, loads the module from the given bytes and creates
 * the noise unit; closeSound frees the song before closing the library.
 */
#include "audio/music.h"

#include "base/random.h"

FSOUND_DSPUNIT* noiseUnit = nullptr;

FMUSIC_MODULE* openSound(const uint8_t* module, uint32_t length)
{
    FSOUND_Init(soundMixRate, 64, 0);
    FMUSIC_MODULE* song = FMUSIC_LoadSongEx(reinterpret_cast<const char*>(module), 0, static_cast<int>(length),
                                            FSOUND_LOADMEMORY, nullptr, 0);
    noiseUnit = FSOUND_DSP_Create(noiseDsp, noisePriority, nullptr);
    return song;
}

void startMusic(FMUSIC_MODULE* module)
{
    FMUSIC_PlaySong(module);
}

void closeSound(FMUSIC_MODULE* module)
{
    FMUSIC_FreeSong(module);
    FSOUND_Close();
}

void* FSOUND_API noiseDsp(void* /*originalBuffer*/, void* buffer, int length, void* /*userValue*/)
{
    const signed char mixer = FSOUND_GetMixer();
    // Two values per sample frame; 64-bit so that no length overflows the count.
    const int64_t count = int64_t{2} * length;
    if (count <= 0 || buffer == nullptr) {
        return buffer;
    }
    // The mixer type decides whether the buffer holds floats or 16-bit values; either way all
    // count values are replaced, discarding the incoming mix.
    if (mixer == FSOUND_MIXER_FLOAT32) {
        float* values = static_cast<float*>(buffer);
        for (int64_t i = 0; i < count; ++i) {
            values[i] = static_cast<float>(nextRandom());
        }
    } else {
        int16_t* values = static_cast<int16_t*>(buffer);
        for (int64_t i = 0; i < count; ++i) {
            values[i] = static_cast<int16_t>(nextRandom());
        }
    }
    return buffer;
}
