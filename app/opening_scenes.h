#pragma once

#include <cstdint>

#include "app/opening.h"
#include "render/frame_buffer.h"

// The scene kinds of the opening and its caption. elapsedMs is the run's time,
// sceneMs the time since the scene's row began. All of them read `logoImage` as
// 76800 pixels. The fades' weight toward white is capped at fadeCeiling.
void drawWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t sceneMs, int32_t fadeCeiling);
void drawKeyedWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t sceneMs, int32_t fadeCeiling);
void drawBlurredLogo(FrameBuffer& frame, const uint32_t* logo, int32_t elapsedMs, int32_t sceneMs,
                     const OpeningScene& scene);
void drawCaption(FrameBuffer& frame, int32_t elapsedMs);
