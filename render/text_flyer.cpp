#include "render/text_flyer.h"

#include <cmath>

#include "render/bitmap_font.h"

namespace {

// Truncates toward zero; a position that no int32 holds (or NaN) lands far off the
// frame, where drawGlyph draws nothing.
int32_t toPosition(double value)
{
    if (!(value > -2147483648.0 && value < 2147483648.0)) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

void drawTextPage(FrameBuffer& frame, const TextPage& page, float progress, float phase, const BitmapFont& withFont)
{
    const int32_t lineCount = page.lineCount;
    if (lineCount <= 0) {
        return;
    }
    const double p = progress;
    // The flight radius and the spin term are kept in single precision.
    const float radius = static_cast<float>((1.0 - p) * 700.0 + 600.0);
    const float spin = static_cast<float>(p * 8.0);
    const int64_t top = 119 - 4 * static_cast<int64_t>(lineCount);
    // Only the page's 40 slots exist, each at most 80 bytes long.
    const int lastLine = lineCount < maxLinesPerPage ? lineCount : maxLinesPerPage;

    for (int i = 0; i < lastLine; ++i) {
        const char* line = page.lines[i];
        const double homeY = static_cast<double>(top + 8 * i);
        for (int c = 0; c < lineSlotBytes && line[c] != 0; ++c) {
            const double homeX = 7 + 8 * c;
            double arrival = p + (i + c) * (1.0 / 64);
            arrival = arrival < 0.0 ? 0.0 : (arrival > 1.0 ? 1.0 : arrival);
            const double distance = (1.0 - arrival) * static_cast<double>(radius);
            const double angle =
                static_cast<double>((i + 1) * (c + 1)) + static_cast<double>(spin) + static_cast<double>(phase);
            int32_t x = toPosition(homeX);
            int32_t y = toPosition(homeY);
            // A letter at home needs no direction (unless the angle has no sine at all).
            if (distance != 0.0 || !std::isfinite(angle)) {
                x = toPosition(homeX + distance * std::sin(angle));
                y = toPosition(homeY + distance * std::cos(angle));
            }
            withFont.drawGlyph(frame, x, y, static_cast<unsigned char>(line[c]));
        }
    }
}
