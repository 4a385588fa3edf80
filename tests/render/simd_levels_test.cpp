#include <gtest/gtest.h>

#include <cstring>

#include "render/row_bands.h"
#include "render/rotozoomer.h"
#include "render/twister.h"
#include "render/zoom_blur.h"
#include "render_fixtures.h"

namespace {

// Every strength, each with a centre of its own spread over the whole frame and its
// edges, on every level the machine runs: the frame equals the portable result.
TEST(SimdLevels, ZoomBlurEqualsPortableForEveryStrength)
{
    const auto input = makeRandomFrame(2024);
    auto frame = makeFrame();
    for (uint32_t strength = 0; strength < 256; ++strength) {
        const int32_t cx = static_cast<int32_t>((strength * 97) % 320);
        const int32_t cy = static_cast<int32_t>((strength * 53) % 240);
        ASSERT_TRUE(everyLevelEqualsPortable([&] {
            std::memcpy(frame->pixels, input->pixels, sizeof(input->pixels));
            zoomBlur(*frame, strength, cx, cy);
            return pixelsOf(*frame);
        })) << "strength "
            << strength << " centre " << cx << ", " << cy;
    }
}

// The main part's picture (plane, bar, bands) at many times, on every level.
TEST(SimdLevels, MainPartFramesEqualPortable)
{
    const auto roto = namedTexture(0x11);
    std::vector<std::vector<uint32_t>> textures;
    const uint32_t* mains[8];
    for (uint32_t k = 0; k < 8; ++k) {
        textures.push_back(namedTexture(0x40 + 0x10 * k));
        mains[k] = textures.back().data();
    }
    const auto side = namedTexture(0xEE);
    auto frame = makeFrame();
    for (int32_t t = 1; t < 400000; t += 3989) {
        ASSERT_TRUE(everyLevelEqualsPortable([&] {
            drawRotozoomer(*frame, t, roto.data());
            drawTwister(*frame, t, mains, side.data());
            darkenRowBands(*frame);
            return pixelsOf(*frame);
        })) << "t "
            << t;
    }
}

// --level NAME on a command line: the levels this machine runs are taken by name, any
// other name is refused and the level stays as it was.
TEST(SimdLevels, LevelsAreChosenByName)
{
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(SimdLevel::portable);
        EXPECT_EQ(useSimdLevelNamed(simdLevelName(level)), nullptr) << simdLevelName(level);
        EXPECT_EQ(activeSimdLevel(), level);
    }
    const char* refused[] = {"", "bogus", "SSE2", "sse2 ", "neon2"};
    for (const char* name : refused) {
        LevelScope scope(SimdLevel::portable);
        EXPECT_NE(useSimdLevelNamed(name), nullptr) << '"' << name << '"';
        EXPECT_EQ(activeSimdLevel(), SimdLevel::portable) << '"' << name << '"';
    }
    // Each processor family's own levels, refused on the others.
    const SimdLevel named[] = {SimdLevel::sse2, SimdLevel::avx2, SimdLevel::neon, SimdLevel::simd128};
    for (SimdLevel level : named) {
        LevelScope scope(SimdLevel::portable);
        const bool taken = useSimdLevelNamed(simdLevelName(level)) == nullptr;
        EXPECT_EQ(taken, simdLevelRuns(level)) << simdLevelName(level);
        EXPECT_EQ(activeSimdLevel(), taken ? level : SimdLevel::portable) << simdLevelName(level);
    }
}

}  // namespace
