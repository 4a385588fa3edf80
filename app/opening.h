#pragma once

#include <cstdint>
#include <iterator>

#include "render/frame_buffer.h"

enum class SceneKind { whiteFade, keyedWhiteFade, blurredLogo };

// One row of the opening: active for start <= elapsedMs < end.
struct OpeningScene {
    int32_t start;
    int32_t end;
    SceneKind kind;
    double blurSpeedX;  // sine speeds of the two blur centres, radians per ms
    double blurSpeedY;
};

// Twice over: the logo out of white, a keyed flash, then blurred toward moving points.
// The bounds sit on rows 12, 24, 64 and 128 of the music. The rows touch without
// overlapping, so at most one draws at any time.
// clang-format off
inline constexpr OpeningScene openingScenes[] = {
    {0, 765, SceneKind::whiteFade, 0.0, 0.0},
    {765, 1530, SceneKind::keyedWhiteFade, 0.0, 0.0},
    {1530, 4100, SceneKind::blurredLogo, 0.005, 0.004},
    {4100, 4865, SceneKind::whiteFade, 0.0, 0.0},
    {4865, 5630, SceneKind::keyedWhiteFade, 0.0, 0.0},
    {5630, 8200, SceneKind::blurredLogo, 0.0025, 0.002},
};
// clang-format on
inline constexpr int openingSceneCount = static_cast<int>(std::size(openingScenes));

// The opening ends where its last row does; the main part follows.
inline constexpr int32_t openingLengthMs = openingScenes[openingSceneCount - 1].end;
// The caption comes with the second half, which starts with the second white fade.
inline constexpr int32_t captionStartMs = openingScenes[openingSceneCount / 2].start;
inline constexpr int32_t breakUpStartMs = 7400;

// The white fades' weight toward white never exceeds this; the default run's fades
// start at it.
inline constexpr int32_t fullFadeWeight = 255;

// The opening sequence for elapsedMs from 0 to openingLengthMs. fadeCeiling caps the
// weight toward white of the fade rows (the softened run lowers it; see
// softened_timeline.h).
void drawOpening(FrameBuffer& frame, int32_t elapsedMs, int32_t fadeCeiling = fullFadeWeight);

// The row of `openingScenes` that draws at `elapsedMs`, or -1 when none does.
int openingSceneAt(int32_t elapsedMs);
// Block size of the opening's break-up; 0 means none.
uint32_t breakUpBlockSize(int32_t elapsedMs);
