#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// Smears every pixel toward (cx, cy); only the low 8 bits of `strength` count.
void zoomBlur(FrameBuffer& frame, uint32_t strength, int32_t cx, int32_t cy);
