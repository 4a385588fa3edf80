#pragma once

#include <memory>

#include "audio/fmod_dll/block_sink.h"

// The sound card through winmm's waveOut: a ring of blocks in flight, refilled as
// the device hands each one back.
// Null when no output device can be opened (no sound card, none enabled).
std::unique_ptr<BlockSink> openWaveOut(int sampleRate);
