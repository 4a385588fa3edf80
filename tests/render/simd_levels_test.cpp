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
    auto reference = makeFrame();
    auto frame = makeFrame();
    for (uint32_t strength = 0; strength < 256; ++strength) {
        const int32_t cx = static_cast<int32_t>((strength * 97) % 320);
        const int32_t cy = static_cast<int32_t>((strength * 53) % 240);
        std::memcpy(reference->pixels, input->pixels, sizeof(input->pixels));
        {
            LevelScope scope(SimdLevel::portable);
            zoomBlur(*reference, strength, cx, cy);
        }
        for (SimdLevel level : runnableSimdLevels()) {
            LevelScope scope(level);
            std::memcpy(frame->pixels, input->pixels, sizeof(input->pixels));
            zoomBlur(*frame, strength, cx, cy);
            ASSERT_EQ(std::memcmp(frame->pixels, reference->pixels, sizeof(frame->pixels)), 0)
                << simdLevelName(level) << " strength " << strength << " centre " << cx << ", " << cy;
        }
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
    auto draw = [&](FrameBuffer& frame, int32_t t) {
        drawRotozoomer(frame, t, roto.data());
        drawTwister(frame, t, mains, side.data());
        darkenRowBands(frame);
    };
    auto reference = makeFrame();
    auto frame = makeFrame();
    for (int32_t t = 1; t < 400000; t += 3989) {
        {
            LevelScope scope(SimdLevel::portable);
            draw(*reference, t);
        }
        for (SimdLevel level : runnableSimdLevels()) {
            LevelScope scope(level);
            draw(*frame, t);
            ASSERT_EQ(std::memcmp(frame->pixels, reference->pixels, sizeof(frame->pixels)), 0)
                << simdLevelName(level) << " t " << t;
        }
    }
}

}  // namespace
