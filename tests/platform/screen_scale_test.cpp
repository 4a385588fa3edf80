/*
 * Checks wholeScreenScale, which turns a screen's size and dots per inch into one whole scale
 * factor. The factor is the dots per inch over 96, rounded to the nearest whole number but never
 * below 1. It is also capped by how many whole copies of the picture the screen's width and height
 * can hold.
 */
#include <gtest/gtest.h>

#include "platform/screen_scale.h"

namespace {

struct ScaleCase {
    const char* name;
    ScreenMetrics screen;
    int32_t scale;
};

TEST(WholeScreenScale, NearestWholeScaleThatTheScreenHolds)
{
    // Worked rows: 240 / 96 = 2.5 rounds up to 3, and 120 / 96 = 1.25 rounds down to 1. With 384
    // dots per inch the ratio is 4, but 4 x 320 = 1280 exceeds a width of 1024, so 3 is the
    // answer. Both an unknown dots per inch and an unknown screen size give 1.
    const ScaleCase cases[] = {
        {"100%", {1920, 1080, 96}, 1},
        {"125% rounds down", {1920, 1080, 120}, 1},
        {"150% rounds up", {1920, 1080, 144}, 2},
        {"175%", {1920, 1080, 168}, 2},
        {"200%", {3840, 2160, 192}, 2},
        {"250% rounds up", {3840, 2160, 240}, 3},
        {"300%", {3840, 2160, 288}, 3},
        {"below 100%", {1920, 1080, 72}, 1},
        {"unknown scale", {1920, 1080, 0}, 1},
        {"a 960x720 window fills 1024x768 at most", {1024, 768, 384}, 3},
        {"the screen's height decides", {2560, 720, 288}, 3},
        {"at most the largest pixel scale", {8000, 6000, 960}, 8},
        {"a screen smaller than one picture", {300, 200, 192}, 1},
        {"unknown screen size", {0, 0, 192}, 1},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(wholeScreenScale(c.screen), c.scale) << c.name;
    }
}

}  // namespace
