#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "render/zoom_blur.h"
#include "render_fixtures.h"

namespace {

// Per byte, the truncated mean of the eight listed input pixels.
uint32_t meanOf(const FrameBuffer& input, const std::vector<std::pair<int, int>>& taps)
{
    uint32_t result = 0;
    for (int lane = 0; lane < 4; ++lane) {
        uint32_t sum = 0;
        for (const auto& [x, y] : taps) {
            sum += (pixelAt(input, x, y) >> (8 * lane)) & 0xFF;
        }
        result |= (sum / 8) << (8 * lane);
    }
    return result;
}

struct TapCase {
    uint32_t strength;
    int32_t cx;
    int32_t cy;
    int x;
    int y;
    std::vector<std::pair<int, int>> taps;
};

TEST(ZoomBlur, PixelsAverageTheExpectedTaps)
{
    const TapCase cases[] = {
        {255, 160, 120, 0, 0, {{0, 0}, {4, 3}, {9, 7}, {14, 11}, {19, 14}, {24, 18}, {29, 22}, {34, 26}}},
        {255,
         160,
         120,
         319,
         239,
         {{319, 239}, {315, 236}, {310, 232}, {305, 228}, {300, 225}, {295, 221}, {290, 217}, {285, 214}}},
        {32, 160, 120, 0, 0, {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 2}, {3, 2}, {4, 3}}},
        {255, 160, 120, 161, 120, std::vector<std::pair<int, int>>(8, {161, 120})},
        {255 + 256, 160, 120, 0, 0, {{0, 0}, {4, 3}, {9, 7}, {14, 11}, {19, 14}, {24, 18}, {29, 22}, {34, 26}}},
    };
    for (const TapCase& c : cases) {
        for (SimdLevel level : runnableSimdLevels()) {
            LevelScope scope(level);
            const auto input = makeRandomFrame(c.strength + c.x);
            auto frame = makeRandomFrame(c.strength + c.x);
            zoomBlur(*frame, c.strength, c.cx, c.cy);
            EXPECT_EQ(pixelAt(*frame, c.x, c.y), meanOf(*input, c.taps))
                << simdLevelName(level) << " strength " << c.strength << " pixel (" << c.x << ", " << c.y << ")";
        }
    }
}

TEST(ZoomBlur, StrengthWithLowByteZeroLeavesTheFrame)
{
    const uint32_t strengths[] = {0, 256, 512, 0xFFFFFF00u};
    for (uint32_t strength : strengths) {
        const auto input = makeRandomFrame(3);
        auto frame = makeRandomFrame(3);
        zoomBlur(*frame, strength, 100, 50);
        EXPECT_EQ(std::memcmp(frame->pixels, input->pixels, sizeof(input->pixels)), 0) << strength;
    }
}

TEST(ZoomBlur, CentrePixelIsUnchanged)
{
    const int centres[][2] = {{160, 120}, {0, 0}, {319, 239}, {319, 0}, {7, 233}};
    for (const auto& centre : centres) {
        for (uint32_t strength = 1; strength < 256; strength += 37) {
            const auto input = makeRandomFrame(strength);
            auto frame = makeRandomFrame(strength);
            zoomBlur(*frame, strength, centre[0], centre[1]);
            EXPECT_EQ(pixelAt(*frame, centre[0], centre[1]), pixelAt(*input, centre[0], centre[1]));
        }
    }
}

// A centre outside the frame (the callers never pass one) must not read outside it:
// taps are held at the frame's edge. The sanitizer build catches any stray read; a
// one-colour frame shows that only frame pixels were averaged.
TEST(ZoomBlur, CentreOutsideTheFrameReadsOnlyTheFrame)
{
    const int32_t centres[][2] = {{-1, 120},      {320, 120},     {160, -1},
                                  {160, 240},     {-5000, -9000}, {400000, 300000},
                                  {INT32_MIN, 0}, {0, INT32_MAX}, {INT32_MAX, INT32_MIN}};
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        for (const auto& centre : centres) {
            auto frame = makeFrame(0x5A3C1E0F);
            zoomBlur(*frame, 255, centre[0], centre[1]);
            EXPECT_TRUE(std::all_of(std::begin(frame->pixels), std::end(frame->pixels),
                                    [](uint32_t pixel) { return pixel == 0x5A3C1E0F; }))
                << simdLevelName(level) << " centre " << centre[0] << ", " << centre[1];
        }
    }
}

// Just outside the left edge, a pixel's taps lean to the left: with the centre at
// x = -100 they would leave the frame and are held at column 0 instead.
TEST(ZoomBlur, TapsBeyondTheEdgeAreHeldAtTheEdge)
{
    const auto input = makeRandomFrame(99);
    auto frame = makeRandomFrame(99);
    zoomBlur(*frame, 255, -100, 10);
    // Pixel (2, 10): dx = 255 * 102, offsets (k * 26010) / 8192 = 0, 3, 6, 9, 12, 15, 19, 22.
    const std::vector<std::pair<int, int>> taps = {{2, 10}, {0, 10}, {0, 10}, {0, 10},
                                                   {0, 10}, {0, 10}, {0, 10}, {0, 10}};
    EXPECT_EQ(pixelAt(*frame, 2, 10), meanOf(*input, taps));
}

}  // namespace
