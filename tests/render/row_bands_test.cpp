/*
 * Checks the row-band darkening: the weight bandWeight gives each row, the darkened greys on every
 * SIMD level, and that the bands mirror about row 120 while rows outside them keep their pixels.
 */
#include <gtest/gtest.h>

#include "render/row_bands.h"
#include "render_fixtures.h"

namespace {

TEST(RowBands, WeightsPerRow)
{
    // Pairs of row and weight. The weight is (row − 20) × 5 from row 21 up to 200 at row 60, stays
    // flat to row 180, then falls back, and it is −1 outside the bands, including rows −1 and 240.
    const int rows[][2] = {{0, -1},    {20, -1},   {21, 5},  {22, 10},  {59, 195}, {60, 200}, {120, 200},
                           {180, 200}, {181, 195}, {219, 5}, {220, -1}, {239, -1}, {-1, -1},  {240, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(bandWeight(row[0]), row[1]) << "row " << row[0];
    }
}

// A grey of 128 a channel toward black: 128 + floor(-128 * weight / 256).
TEST(RowBands, DarkenGreyRowsByTheirBandWeight)
{
    // Row 21 has weight 5: 128 + floor(−640 / 256) = 128 − 3 = 125 = 0x7D. Row 60 has weight 200:
    // 128 − 100 = 28 = 0x1C.
    const int rows[][2] = {{0, 0x808080},   {20, 0x808080},  {21, 0x7D7D7D},  {22, 0x7B7B7B},
                           {59, 0x1E1E1E},  {60, 0x1C1C1C},  {120, 0x1C1C1C}, {180, 0x1C1C1C},
                           {181, 0x1E1E1E}, {219, 0x7D7D7D}, {220, 0x808080}, {239, 0x808080}};
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        auto frame = makeFrame(0x808080);
        darkenRowBands(*frame);
        for (const auto& row : rows) {
            for (int x = 0; x < frameWidth; ++x) {
                ASSERT_EQ(pixelAt(*frame, x, row[0]), static_cast<uint32_t>(row[1]))
                    << simdLevelName(level) << " (" << x << ", " << row[0] << ")";
            }
        }
    }
}

// The bands mirror each other about row 120, and the rows outside them keep what they had.
TEST(RowBands, BandsAreSymmetricAndLeaveTheOtherRowsAlone)
{
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        const auto input = makeRandomFrame(5);
        // Both frames come from seed 5, so they are identical before darkening.
        auto frame = makeRandomFrame(5);
        darkenRowBands(*frame);
        for (int x = 0; x < frameWidth; ++x) {
            for (int y = 0; y < frameHeight; ++y) {
                // Rows 20 and 220 are included because their weight is −1, which leaves them
                // unchanged.
                if (y <= 20 || y >= 220) {
                    ASSERT_EQ(pixelAt(*frame, x, y), pixelAt(*input, x, y)) << simdLevelName(level) << " " << y;
                }
            }
        }
        // Three different channel values let the symmetry check cover each channel separately.
        auto grey = makeFrame(0x00C0A060);
        darkenRowBands(*grey);
        for (int y = 21; y <= 120; ++y) {
            // Row y is compared with row 240 − y, so row 21 pairs with row 219; both have weight
            // 5.
            ASSERT_EQ(pixelAt(*grey, 0, y), pixelAt(*grey, 0, 240 - y)) << simdLevelName(level) << " row " << y;
        }
    }
}

}  // namespace
