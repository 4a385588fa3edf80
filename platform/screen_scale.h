#pragma once

#include <cstdint>

// The screen a window is on: its size in pixels and its scale as Windows gives it, in
// dots per inch, 96 being 100% (0 when unknown).
struct ScreenMetrics {
    int32_t width;
    int32_t height;
    int32_t dotsPerInch;
};

// The whole pixel scale for a window that follows the screen's scale: the one nearest
// the screen's factor, halves rounded up (125% is 1, 150% is 2: at 150% a scale of 1
// would show the picture at two thirds of the size the user asked their screen for,
// a scale of 2 at four thirds), and no larger than the screen holds or
// largestPixelScale; at least 1.
int32_t wholeScreenScale(const ScreenMetrics& screen);
