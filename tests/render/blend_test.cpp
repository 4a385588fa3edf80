#include <gtest/gtest.h>

#include <random>

#include "render/blend.h"
#include "render_fixtures.h"

namespace {

struct BlendCase {
    uint32_t from;
    uint32_t to;
    int32_t weight;
    uint32_t expected;
};

TEST(BlendColour, KnownValues)
{
    // clang-format off
    const BlendCase cases[] = {
        {0x00102030, 0, 200, 0x0003070A},               // each channel becomes floor(c * 56 / 256)
        {0x00FFFFFF, 0, -1, 0x00FF00FF},                // green's lane weight is -2 and wraps to 0
        {0x00FFFFFF, 0xFFFFFFFF, 300, 0x2AFFFFFF},      // top byte: floor(255 * 300 / 256) = 298 -> 42
        {0x00FFFFFF, 0xFFFFFFFF, 1, 0x00FFFFFF},        // floor(255 / 256) = 0 leaves the top byte 0
        {0x00FFFFFF, 0xFFFFFFFF, 2, 0x01FFFFFF},
        {0x00000000, 0x00FF8000, 128, 0x007F4000},      // lower midpoint
        {0x12345678, 0x9ABCDEF0, 0, 0x12345678},
        {0x12345678, 0x9ABCDEF0, 256, 0x9ABCDEF0},
    };
    // clang-format on
    for (const BlendCase& c : cases) {
        EXPECT_EQ(blendColour(c.from, c.to, c.weight), c.expected)
            << std::hex << c.from << " -> " << c.to << " weight " << std::dec << c.weight;
    }
}

TEST(BlendColour, TowardWhiteRaisesTopByteForWeights2To255)
{
    for (int32_t weight = 2; weight <= 255; ++weight) {
        EXPECT_NE(blendColour(0x00FFFFFF, 0xFFFFFFFF, weight) >> 24, 0u) << weight;
    }
}

// The per-lane arithmetic stated as plain integers: from + floor(d * w / 256), wrapped
// to a byte, with the blue and red lanes weighted by the weight and the green and top
// lanes by the high half of weight * 65537, both read as signed 16-bit values.
uint32_t blendByFormula(uint32_t from, uint32_t to, int32_t weight)
{
    const uint32_t spread = static_cast<uint32_t>(weight) * 65537u;
    const int64_t lowWeight = static_cast<int16_t>(spread & 0xFFFF);
    const int64_t highWeight = static_cast<int16_t>(spread >> 16);
    uint32_t result = 0;
    for (int lane = 0; lane < 4; ++lane) {
        const int64_t f = (from >> (8 * lane)) & 0xFF;
        const int64_t t = (to >> (8 * lane)) & 0xFF;
        const int64_t w = (lane % 2 == 0) ? lowWeight : highWeight;
        const int64_t product = (t - f) * w;
        const int64_t floored = product >= 0 ? product / 256 : -((-product + 255) / 256);
        result |= static_cast<uint32_t>(((f + floored) % 256 + 256) % 256) << (8 * lane);
    }
    return result;
}

TEST(BlendColour, MatchesPerLaneArithmeticForAnyWeight)
{
    std::mt19937 generator(7);
    const int32_t extremes[] = {-65537, -65536, -32769, -300, 257, 300, 32767, 65535, 65536, INT32_MIN, INT32_MAX};
    for (int pair = 0; pair < 2000; ++pair) {
        const uint32_t from = generator();
        const uint32_t to = pair % 3 == 0 ? 0 : (pair % 3 == 1 ? 0xFFFFFFFF : generator());
        for (int32_t weight = -1; weight <= 256; weight += 1 + pair % 5) {
            ASSERT_EQ(blendColour(from, to, weight), blendByFormula(from, to, weight)) << weight;
        }
        for (int32_t weight : extremes) {
            ASSERT_EQ(blendColour(from, to, weight), blendByFormula(from, to, weight)) << weight;
        }
    }
}

TEST(BlendSpan, EveryLevelEqualsTheColourBlendForEveryWeight)
{
    std::mt19937 generator(11);
    constexpr int count = 1027;  // not a multiple of any vector width: the tail runs too
    std::vector<uint32_t> from(count);
    std::vector<uint32_t> out(count);
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        for (int32_t weight = -1; weight <= 256; ++weight) {
            for (uint32_t& pixel : from) {
                pixel = generator();
            }
            const uint32_t targets[] = {0, 0xFFFFFFFF, static_cast<uint32_t>(generator())};
            for (uint32_t to : targets) {
                blendSpan(out.data(), from.data(), count, to, weight);
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(out[i], blendColour(from[i], to, weight))
                        << simdLevelName(level) << " weight " << weight << " pixel " << i;
                }
            }
        }
    }
}

}  // namespace
