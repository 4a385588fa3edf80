/*
 * Checks the shared random generator and the noise fill built on it: the first values on a new
 * thread, and that each SIMD level writes the same greys and leaves the same state as one
 * nextRandom call per pixel. The fresh-thread tests start a new thread so that values this thread
 * has already drawn cannot shift the expected sequence.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/random.h"
#include "render/noise_fill.h"
#include "render_fixtures.h"

namespace {

// wasm without threads (the page's build) has one thread only: no fresh one to start.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SKIP_WITHOUT_THREADS() GTEST_SKIP() << "no threads in this wasm build"
#else
// A no-op keeps the macro usable as a statement followed by a semicolon.
#define SKIP_WITHOUT_THREADS() static_cast<void>(0)
#endif

TEST(NextRandom, FirstValuesOnAFreshThread)
{
    SKIP_WITHOUT_THREADS();
    std::vector<int32_t> values;
    std::thread([&values] {
        for (int i = 0; i < 5; ++i) {
            values.push_back(nextRandom());
        }
    }).join();
    EXPECT_EQ(values, (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
}

TEST(FillNoise, FirstFrameOfAFreshThreadStartsWithTheKnownGreys)
{
    SKIP_WITHOUT_THREADS();
    auto frame = makeFrame();
    std::thread([&frame] { fillNoise(*frame); }).join();
    // Each grey is a random value's low six bits: 41 & 63 = 41, 18467 & 63 = 35, 6334 & 63 = 62,
    // 26500 & 63 = 4, 19169 & 63 = 33.
    const uint32_t greys[] = {41, 35, 62, 4, 33};
    for (int i = 0; i < 5; ++i) {
        // Multiplying by 0x01010101 copies the grey into all four bytes, so 41 becomes 0x29292929.
        EXPECT_EQ(frame->pixels[i], greys[i] * 0x01010101u) << i;
    }
}

// Every level writes what 76800 single calls would and leaves the generator where
// they would, from any starting state.
TEST(FillNoise, EveryLevelMatchesSingleCalls)
{
    const uint32_t starts[] = {1, 0, 0xFFFFFFFF, 0x80000000, 123456789, 0xDEADBEEF};
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        for (uint32_t start : starts) {
            randomState() = start;
            std::vector<uint32_t> expected(framePixelCount);
            for (uint32_t& pixel : expected) {
                pixel = static_cast<uint32_t>(nextRandom() & 63) * 0x01010101u;
            }
            const uint32_t expectedState = randomState();

            randomState() = start;
            // The frame is filled with 0xFFFFFFFF, so any pixel the fill skips cannot match a
            // grey, whose bytes are all at most 63.
            auto frame = makeFrame(0xFFFFFFFF);
            fillNoise(*frame);
            EXPECT_EQ(randomState(), expectedState) << simdLevelName(level) << " from " << start;
            for (int i = 0; i < framePixelCount; ++i) {
                ASSERT_EQ(frame->pixels[i], expected[i]) << simdLevelName(level) << " from " << start << " pixel " << i;
            }
            // The next value continues the sequence.
            randomState() = expectedState;
            // This is the value the reference calls would draw next; a second fill from the same
            // start must leave the generator ready to return it.
            const int32_t following = nextRandom();
            randomState() = start;
            fillNoise(*frame);
            EXPECT_EQ(nextRandom(), following);
        }
    }
}

}  // namespace
