#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// The page's canvas, for the page's entry: a frame shown as it is, and the elapsedMs
// of the frame on show (the canvas's data-ms, which links and tests read).
void showFrameOnCanvas(const FrameBuffer& frame);
void setCanvasMilliseconds(int32_t elapsedMs);
