#include <algorithm>

#include "app/opening_scenes.h"
#include "render/blend.h"

namespace {

// The blend toward white includes the top byte, which then carries no meaning.
constexpr uint32_t fadeWhite = 0xFFFFFFFF;
// Pixels with blue below 32 keep out of the second flash.
constexpr uint32_t flashKeyBits = 0xE0;

// 255 at the scene's start down to 1 at 762..764 ms into it, never above the ceiling.
int32_t fadeWeight(int32_t sceneMs, int32_t fadeCeiling)
{
    return std::min(fullFadeWeight - sceneMs / 3, fadeCeiling);
}

}  // namespace

void drawWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t sceneMs, int32_t fadeCeiling)
{
    blendSpan(frame.pixels, logo, framePixelCount, fadeWhite, fadeWeight(sceneMs, fadeCeiling));
}

void drawKeyedWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t sceneMs, int32_t fadeCeiling)
{
    // Blending every pixel and putting the unkeyed ones back keeps both passes branch-free.
    blendSpan(frame.pixels, logo, framePixelCount, fadeWhite, fadeWeight(sceneMs, fadeCeiling));
    for (int i = 0; i < framePixelCount; ++i) {
        const uint32_t p = logo[i];
        frame.pixels[i] = (p & flashKeyBits) != 0 ? frame.pixels[i] : p;
    }
}
