#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// The endless main part at t milliseconds after the opening: plane, bar, bands,
// the current page and, during the interlude, static (switching the noise unit).
void drawMainPart(FrameBuffer& frame, uint32_t t);
