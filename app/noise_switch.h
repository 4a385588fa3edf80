#pragma once

#include <cstdint>

// Sets the sound library's noise unit to whether the interlude is on at `elapsedMs`
// (noiseOnAt). The live loop calls it on every pass: from the main part on it switches
// the unit every time, not only at the interlude's edges, so a state set anywhere else
// lasts one pass at most; the opening leaves the unit as openSound made it, off.
void switchNoiseUnit(int32_t elapsedMs);
