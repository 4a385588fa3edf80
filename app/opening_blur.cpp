#include <cmath>
#include <cstring>

#include "app/opening_scenes.h"
#include "render/zoom_blur.h"

namespace {

// The blur starts one second into the row and grows by one step every 7 ms.
constexpr int32_t blurDelayMs = 1000;

}  // namespace

void drawBlurredLogo(FrameBuffer& frame, const uint32_t* logo, int32_t elapsedMs, int32_t sceneMs,
                     const OpeningScene& scene)
{
    std::memcpy(frame.pixels, logo, sizeof frame.pixels);
    if (sceneMs <= blurDelayMs) {
        return;
    }
    const uint32_t strength = static_cast<uint32_t>((sceneMs - blurDelayMs) / 7);
    // The centres swing with the whole elapsed time, not the row's own.
    const auto cx = static_cast<int32_t>(160.0 + 128.0 * std::sin(elapsedMs * scene.blurSpeedX));
    zoomBlur(frame, strength, cx, 120);
    const auto cy = static_cast<int32_t>(120.0 + 64.0 * std::sin(elapsedMs * scene.blurSpeedY));
    zoomBlur(frame, strength, 160, cy);
}
