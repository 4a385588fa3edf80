#pragma once

#include <cstdint>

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

extern const OpeningScene openingScenes[6];

inline constexpr int32_t openingLengthMs = 8200;

// Draws the frame for `elapsedMs` into a frame that has just been cleared to black.
void composeFrame(FrameBuffer& frame, int32_t elapsedMs);
void drawOpening(FrameBuffer& frame, int32_t elapsedMs);

// The row of `openingScenes` that draws at `elapsedMs`, or -1 when none does.
int openingSceneAt(int32_t elapsedMs);
// Block sizes of the opening's break-up and of the main part's mosaic-in; 0 means none.
uint32_t breakUpBlockSize(int32_t elapsedMs);
uint32_t mosaicInBlockSize(int32_t elapsedMs);

// Whether the main part has the noise unit switched on at `elapsedMs`.
bool noiseOnAt(int32_t elapsedMs);
