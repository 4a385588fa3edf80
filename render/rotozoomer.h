#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// Fills the whole frame with the turning, zooming plane of a 16x16 texture
// (256 texels, row 0 first).
void drawRotozoomer(FrameBuffer& frame, int32_t sceneMs, const uint32_t* texture);
