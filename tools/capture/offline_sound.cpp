#include "tools/capture/offline_sound.h"

#include <cstring>

// Placeholder until the sound layer's offline mixer is on main: silence.
bool openOfflineSound(std::string&)
{
    return true;
}

void mixOfflineSound(int16_t* samples, uint32_t sampleFrames)
{
    std::memset(samples, 0, sampleFrames * 4u);
}

void closeOfflineSound() {}
