#pragma once

#include "audio/openmpt/sound_engine.h"

// The engine behind the sound library's calls while FSOUND_Init has opened a
// device, else null. For measurements and tests; the intro itself uses the calls.
SoundEngine* liveSoundEngine();

// The buffer size, in sample frames, of the device FSOUND_Init opened (0 when none).
int liveDeviceBufferFrames();
