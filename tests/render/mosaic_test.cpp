/*
 * Checks that mosaic(frame, n) makes every pixel copy the top-left pixel of its n-by-n block, for
 * block sizes from zero up to UINT32_MAX.
 */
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
                // Size 0 must leave the frame unchanged; a size wider than the frame gives x / n *
                // n = 0, so every pixel copies pixel (0, 0).
                const uint32_t expected = n == 0 ? pixelAt(*input, x, y) : pixelAt(*input, x / n * n, y / n * n);
                ASSERT_EQ(pixelAt(*frame, x, y), expected) << "n " << n << " at (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
