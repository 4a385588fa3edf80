#pragma once

#include <cstdint>

#include "app/opening.h"
#include "render/frame_buffer.h"

// The scene kinds of the opening and its caption. m is the elapsed time, t the time
// since the scene's row began. All of them read `logoImage` as 76800 pixels.
void drawWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t t);
void drawKeyedWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t t);
void drawBlurredLogo(FrameBuffer& frame, const uint32_t* logo, int32_t m, int32_t t, const OpeningScene& scene);
void drawCaption(FrameBuffer& frame, int32_t m);
