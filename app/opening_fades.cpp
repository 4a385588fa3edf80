#include "app/opening_scenes.h"
#include "render/blend.h"

namespace {

// The blend toward white includes the top byte, which then carries no meaning.
constexpr uint32_t fadeWhite = 0xFFFFFFFF;
// Pixels with blue below 32 keep out of the second flash.
constexpr uint32_t flashKeyBits = 0xE0;

// 255 at t = 0 down to 1 at t = 762..764.
int32_t fadeWeight(int32_t t)
{
    return 255 - t / 3;
}

}  // namespace

void drawWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t t)
{
    blendSpan(frame.pixels, logo, framePixelCount, fadeWhite, fadeWeight(t));
}

void drawKeyedWhiteFade(FrameBuffer& frame, const uint32_t* logo, int32_t t)
{
    // Blending every pixel and putting the unkeyed ones back keeps both passes branch-free.
    blendSpan(frame.pixels, logo, framePixelCount, fadeWhite, fadeWeight(t));
    for (int i = 0; i < framePixelCount; ++i) {
        const uint32_t p = logo[i];
        frame.pixels[i] = (p & flashKeyBits) != 0 ? frame.pixels[i] : p;
    }
}
