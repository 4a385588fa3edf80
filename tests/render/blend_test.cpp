/*
 * Pins down blendColour, which moves each of the four bytes of a colour from the first colour
 * toward the second in steps of weight/256, flooring. Weight 0 gives the first colour and 256 the
 * second. Known values, a sweep of weights, and a property check over random pairs fix its
 * results. blendSpan is then required to give exactly blendColour's result for every pixel at each
 * runnable SIMD level.
 */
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

// The midpoint row works as follows: 0xFF x 128 / 256 = 127.5 floors to 0x7F, and 0x80 x 128 / 256
// = 0x40.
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
    // From 0 to 255 the top byte is floor(255 x w / 256), which is at least 1 for any w of 2 or
    // more. The known values already show that weight 1 gives 0.
    for (int32_t weight = 2; weight <= 255; ++weight) {
        EXPECT_NE(blendColour(0x00FFFFFF, 0xFFFFFFFF, weight) >> 24, 0u) << weight;
    }
}

// Over the weights 0 to 256 each byte goes from the first colour's to the second's,
// never past either and never back.
TEST(BlendColour, EachByteMovesFromTheFirstColourToTheSecondAsTheWeightGrows)
{
    // A fixed seed makes every run draw the same pairs, so a failure repeats.
    std::mt19937 generator(7);
    for (int pair = 0; pair < 2000; ++pair) {
        const uint32_t from = generator();
        // One pair in three blends toward black, one toward white and one toward a random colour.
        const uint32_t to = pair % 3 == 0 ? 0 : (pair % 3 == 1 ? 0xFFFFFFFF : generator());
        ASSERT_EQ(blendColour(from, to, 0), from);
        ASSERT_EQ(blendColour(from, to, 256), to);
        // Starting from `from` compares weight 1 against weight 0.
        uint32_t previous = from;
        for (int32_t weight = 1; weight <= 256; ++weight) {
            const uint32_t blended = blendColour(from, to, weight);
            for (int shift = 0; shift < 32; shift += 8) {
                const int32_t f = (from >> shift) & 0xFF;
                const int32_t t = (to >> shift) & 0xFF;
                const int32_t now = (blended >> shift) & 0xFF;
                const int32_t before = (previous >> shift) & 0xFF;
                // The byte must stay between both ends and must not move back toward `from` as the
                // weight grows by one.
                ASSERT_TRUE(t >= f ? f <= before && before <= now && now <= t
                                   : t <= now && now <= before && before <= f)
                    << std::hex << from << " -> " << to << std::dec << " weight " << weight << " byte " << shift / 8;
            }
            previous = blended;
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
        // Weight -1 is included because the known values show lane weights wrapping for it, and
        // blendSpan must wrap the same way.
        for (int32_t weight = -1; weight <= 256; ++weight) {
            for (uint32_t& pixel : from) {
                pixel = generator();
            }
            const uint32_t targets[] = {0, 0xFFFFFFFF, static_cast<uint32_t>(generator())};
            for (uint32_t to : targets) {
                // The output is a separate buffer here, so `from` stays intact for the comparison
                // below.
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
