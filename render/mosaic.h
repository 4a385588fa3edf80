#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// Gives every pixel the colour of the top-left pixel of its blockSize square; 0 changes nothing.
void mosaic(FrameBuffer& frame, uint32_t blockSize);
