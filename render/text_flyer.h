#pragma once

#include "assets/text_pages.h"
#include "render/frame_buffer.h"

struct BitmapFont;

// Draws a page whose letters sit at home at progress 1 and spiral away as it falls
// toward 0.
void drawTextPage(FrameBuffer& frame, const TextPage& page, float progress, float phase, const BitmapFont& withFont);
