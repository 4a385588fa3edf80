#pragma once

#include <cstdint>

inline constexpr int frameWidth = 320;
inline constexpr int frameHeight = 240;
inline constexpr int framePixelCount = frameWidth * frameHeight;

// One picture: 240 rows of 320 pixels 0x00RRGGBB, top row first, no gap between rows.
// The top byte carries no colour; effects may leave any value in it.
struct FrameBuffer {
    uint32_t pixels[framePixelCount];
};
static_assert(sizeof(FrameBuffer) == 307200);
