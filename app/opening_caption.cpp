#include <algorithm>
#include <cmath>

#include "app/opening_scenes.h"
#include "render/bitmap_font.h"

namespace {

constexpr char captionText[] = "presents";
constexpr int32_t captionY = 187;

}  // namespace

void drawCaption(FrameBuffer& frame, int32_t elapsedMs)
{
    if (font == nullptr) {
        return;
    }
    // The swing amplitude is kept in single precision.
    const float amplitude = static_cast<float>(300.0 * std::sin(elapsedMs * 0.0025));
    for (int32_t j = 0; j < 8; ++j) {
        const int32_t homeX = 100 + 16 * j;
        // Letter j comes to rest at 4600 + 200 j ms.
        const int32_t delay = std::clamp(4600 - elapsedMs + 200 * j, 0, 1000);
        const auto x = static_cast<int32_t>(delay * static_cast<double>(amplitude) * 0.001 + homeX);
        font->drawGlyph(frame, x, captionY, static_cast<uint8_t>(captionText[j]));
    }
}
