#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// Converts the frame into surface memory of the given geometry and depth
// (32, 24, 16 = 5-6-5, 15 = 5-5-5; any other depth writes nothing). Reads at most
// the frame's 76800 pixels and writes only inside height rows of `pitch` bytes.
void convertFrame(const FrameBuffer& frame, uint8_t* surface, int32_t width, int32_t height, int32_t pitch,
                  int32_t bitsPerPixel);
