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

// At t = 0 nothing is turned and a texel covers 2x2 pixels: the texel row follows x
// alone, one on every two pixels from x = 1, the texel column follows y alone, one
// back every two pixels from y = 1; the corner texel is (0, 0) (the table above).
TEST(Rotozoomer, TimeZeroLaysTexelRowsAlongX)
{
    const auto texture = namedTexture(0);
    auto frame = makeFrame();
    drawRotozoomer(*frame, 0, texture.data());
    const auto row = [&](int x, int y) { return (pixelAt(*frame, x, y) >> 8) & 15; };
    const auto column = [&](int x, int y) { return pixelAt(*frame, x, y) & 15; };
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            ASSERT_EQ(row(x, y), row(x, 0)) << x << ", " << y;
            ASSERT_EQ(column(x, y), column(0, y)) << x << ", " << y;
        }
    }
    for (int x = 0; x + 1 < frameWidth; ++x) {
        ASSERT_EQ(row(x + 1, 0), x % 2 == 0 ? (row(x, 0) + 1) & 15 : row(x, 0)) << x;
    }
    for (int y = 0; y + 1 < frameHeight; ++y) {
        ASSERT_EQ(column(0, y + 1), y % 2 == 0 ? (column(0, y) + 15) & 15 : column(0, y)) << y;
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
