#include <gtest/gtest.h>

#include "render/rotozoomer.h"
#include "render_fixtures.h"

namespace {

struct TexelCase {
    int32_t t;
    int x;
    int y;
    uint32_t row;
    uint32_t column;
};

TEST(Rotozoomer, PixelsShowTheExpectedTexels)
{
    const TexelCase cases[] = {
        {0, 0, 0, 0, 0},         {0, 1, 0, 1, 0},    {0, 0, 1, 0, 15},   {0, 319, 239, 0, 8},      {1000, 0, 0, 6, 8},
        {1000, 319, 239, 10, 3}, {3142, 0, 0, 1, 9}, {3142, 0, 1, 2, 9}, {3142, 319, 239, 15, 15},
    };
    const auto texture = namedTexture(0xA5);
    auto frame = makeFrame();
    for (const TexelCase& c : cases) {
        drawRotozoomer(*frame, c.t, texture.data());
        EXPECT_EQ(pixelAt(*frame, c.x, c.y), 0xA5000000u | (c.row << 8) | c.column)
            << "t " << c.t << " at (" << c.x << ", " << c.y << ")";
    }
}

// At t = 0 the steps are S = 0 and C = 256: texels cover 2x2 pixels, rows run along x.
TEST(Rotozoomer, TimeZeroLaysTexelRowsAlongX)
{
    const auto texture = namedTexture(0);
    auto frame = makeFrame();
    drawRotozoomer(*frame, 0, texture.data());
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const uint32_t u = static_cast<uint32_t>(-256 * y);
            const uint32_t v = static_cast<uint32_t>(256 * (x + 1));
            ASSERT_EQ(pixelAt(*frame, x, y), (((v >> 9) & 15) << 8) | ((u >> 9) & 15)) << x << ", " << y;
        }
    }
}

// Any time, including negative ones and those where 4t wraps, writes every pixel
// with a texel and reads nothing outside the 256 texels.
TEST(Rotozoomer, EveryPixelIsWrittenAtAnyTime)
{
    const auto texture = namedTexture(0x80);
    const int32_t times[] = {-1, -123456, 1, 536870911, 536870912, 1073741824, INT32_MAX, INT32_MIN};
    for (int32_t t : times) {
        auto frame = makeFrame(0x12345678);
        drawRotozoomer(*frame, t, texture.data());
        for (uint32_t pixel : frame->pixels) {
            ASSERT_EQ(pixel & 0xFFFFF0F0u, 0x80000000u) << "t " << t;
        }
    }
}

}  // namespace
