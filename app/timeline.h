#pragma once

#include <cstdint>

#include "app/opening.h"
#include "render/frame_buffer.h"

// Draws the frame for `elapsedMs` into a frame that has just been cleared to black:
// the opening up to openingLengthMs, then the main part coming in through blocks.
void composeFrame(FrameBuffer& frame, int32_t elapsedMs);

// The main part comes in through blocks shrinking from 159 to nothing by this time.
inline constexpr int32_t mosaicInEndMs = 9000;

// Block size of the main part's mosaic-in; 0 means none.
uint32_t mosaicInBlockSize(int32_t elapsedMs);

// Whether the main part has the noise unit switched on at `elapsedMs`.
bool noiseOnAt(int32_t elapsedMs);
