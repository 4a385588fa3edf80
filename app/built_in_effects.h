#pragma once

#include <cstdint>

#include "assets/text_pages.h"
#include "render/frame_buffer.h"

// The effects as the main part draws them: on the built-in pictures and with the
// global `font`. A picture that failed to decode leaves its faces black, a missing
// font the page unwritten.
void drawRotozoomer(FrameBuffer& frame, int32_t sceneMs);
void drawTwister(FrameBuffer& frame, int32_t sceneMs);
void drawTextPage(FrameBuffer& frame, const TextPage& page, float progress, float phase);
