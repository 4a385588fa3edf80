#pragma once

#include <cstdint>

#include "app/opening.h"
#include "render/frame_buffer.h"

// Draws the frame for `elapsedMs`, from black: the opening up to openingLengthMs, then
// the main part coming in through blocks.
void composeFrame(FrameBuffer& frame, int32_t elapsedMs);

// The main part comes in through blocks shrinking from 159 to nothing by this time.
inline constexpr int32_t mosaicInEndMs = 9000;

// Block size of the main part's mosaic-in; 0 means none.
uint32_t mosaicInBlockSize(int32_t elapsedMs);

// Whether the noise unit is on at `elapsedMs`: during the main part's interlude.
bool noiseOnAt(int32_t elapsedMs);
