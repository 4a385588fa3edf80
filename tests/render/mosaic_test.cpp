#include <gtest/gtest.h>

#include <cstring>

#include "render/mosaic.h"
#include "render_fixtures.h"

namespace {

TEST(Mosaic, PixelsTakeTheTopLeftOfTheirBlock)
{
    const uint32_t sizes[] = {0, 1, 2, 3, 7, 8, 150, 160, 239, 240, 241, 319, 320, 321, 1000, 0x80000000u, UINT32_MAX};
    for (uint32_t n : sizes) {
        const auto input = makeRandomFrame(n);
        auto frame = makeRandomFrame(n);
        mosaic(*frame, n);
        for (uint32_t y = 0; y < frameHeight; ++y) {
            for (uint32_t x = 0; x < frameWidth; ++x) {
                const uint32_t expected = n == 0 ? pixelAt(*input, x, y) : pixelAt(*input, x / n * n, y / n * n);
                ASSERT_EQ(pixelAt(*frame, x, y), expected) << "n " << n << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(Mosaic, Size160LeavesFourBlocks)
{
    const auto input = makeRandomFrame(160);
    auto frame = makeRandomFrame(160);
    mosaic(*frame, 160);
    const int blocks[][6] = {// x range, y range, source
                             {0, 159, 0, 159, 0, 0},
                             {160, 319, 0, 159, 160, 0},
                             {0, 159, 160, 239, 0, 160},
                             {160, 319, 160, 239, 160, 160}};
    for (const auto& b : blocks) {
        for (int y = b[2]; y <= b[3]; ++y) {
            for (int x = b[0]; x <= b[1]; ++x) {
                ASSERT_EQ(pixelAt(*frame, x, y), pixelAt(*input, b[4], b[5])) << x << ", " << y;
            }
        }
    }
}

}  // namespace
