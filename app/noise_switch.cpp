/*
 * Leaves the noise unit untouched through the opening, then sets it on every call from noiseOnAt.
 */
#include "app/noise_switch.h"

#include "app/timeline.h"
#include "audio/music.h"

void switchNoiseUnit(int32_t elapsedMs)
{
    if (elapsedMs <= openingLengthMs) {
        return;
    }
    FSOUND_DSP_SetActive(noiseUnit, noiseOnAt(elapsedMs) ? 1 : 0);
}
