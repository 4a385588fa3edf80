#pragma once

#include "render/frame_buffer.h"

// Covers the frame with grey static: per pixel in raster order, g = nextRandom() & 63
// written as g * 0x01010101. Draws from, and advances, the calling thread's generator.
void fillNoise(FrameBuffer& frame);
