#include <gtest/gtest.h>

#include "render/blend.h"
#include "render/row_bands.h"
#include "render_fixtures.h"

namespace {

TEST(RowBands, WeightsPerRow)
{
    const int rows[][2] = {{0, -1},    {20, -1},   {21, 5},  {22, 10},  {59, 195}, {60, 200}, {120, 200},
                           {180, 200}, {181, 195}, {219, 5}, {220, -1}, {239, -1}, {-1, -1},  {240, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(bandWeight(row[0]), row[1]) << "row " << row[0];
    }
}

TEST(RowBands, DarkenBandRowsAndLeaveTheRest)
{
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        const auto input = makeRandomFrame(5);
        auto frame = makeRandomFrame(5);
        darkenRowBands(*frame);
        for (int y = 0; y < frameHeight; ++y) {
            const int weight = bandWeight(y);
            for (int x = 0; x < frameWidth; ++x) {
                const uint32_t before = pixelAt(*input, x, y);
                ASSERT_EQ(pixelAt(*frame, x, y), weight < 0 ? before : blendColour(before, 0, weight))
                    << simdLevelName(level) << " (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
