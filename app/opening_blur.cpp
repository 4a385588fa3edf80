#include <cmath>
#include <cstring>

#include "app/opening_scenes.h"
#include "render/zoom_blur.h"

namespace {

// The blur starts one second into the row and grows by one step every 7 ms.
constexpr int32_t blurDelayMs = 1000;

}  // namespace

void drawBlurredLogo(FrameBuffer& frame, const uint32_t* logo, int32_t m, int32_t t, const OpeningScene& scene)
{
    std::memcpy(frame.pixels, logo, sizeof frame.pixels);
    if (t <= blurDelayMs) {
        return;
    }
    const uint32_t strength = static_cast<uint32_t>((t - blurDelayMs) / 7);
    // The centres swing with the whole elapsed time, not the row's own.
    const auto cx = static_cast<int32_t>(160.0 + 128.0 * std::sin(m * scene.blurSpeedX));
    zoomBlur(frame, strength, cx, 120);
    const auto cy = static_cast<int32_t>(120.0 + 64.0 * std::sin(m * scene.blurSpeedY));
    zoomBlur(frame, strength, 160, cy);
}
