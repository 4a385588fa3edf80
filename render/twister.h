#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// Draws the twisting, shaded bar over the frame. Textures are 16x16 (256 texels).
void drawTwister(FrameBuffer& frame, int32_t sceneMs, const uint32_t* const mainTextures[8],
                 const uint32_t* sideTexture);
