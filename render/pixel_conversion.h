#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// Converts the frame into surface memory of the given geometry and depth (32, 24,
// 16 = 5-6-5, 15 = 5-5-5; any other depth writes nothing). The frame is shown at the
// largest whole scale N that fits, each pixel as an N x N block, centred, with black
// around it; a surface smaller than the frame shows its centre at scale 1. A 320 x 240
// surface gets the frame as it is. Reads only the frame's 76800 pixels and writes only
// the first width pixels of height rows of `pitch` bytes.
void convertFrame(const FrameBuffer& frame, uint8_t* surface, int32_t width, int32_t height, int32_t pitch,
                  int32_t bitsPerPixel);

// The frame as a canvas's ImageData: 76800 x 4 bytes R, G, B, 255, top row first.
void convertFrameToRgba(const FrameBuffer& frame, uint8_t* rgba);

// The scale convertFrame uses for a surface of this size: 1 or more.
int32_t frameScaleFor(int32_t width, int32_t height);
