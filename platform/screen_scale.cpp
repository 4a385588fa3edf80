/*
 * Turns a screen's dots per inch and size into one whole pixel scale.
 */
#include "platform/screen_scale.h"

#include <algorithm>

#include "platform/display.h"

int32_t wholeScreenScale(const ScreenMetrics& screen)
{
    // 0 dots per inch gives 0 here, lifted to 1 below.
    const int32_t nearest = (screen.dotsPerInch + 48) / 96;
    const int32_t fitting = std::min(screen.width / frameWidth, screen.height / frameHeight);
    return std::max(1, std::min({nearest, fitting, largestPixelScale}));
}
