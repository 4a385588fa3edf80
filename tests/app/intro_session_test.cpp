#include <gtest/gtest.h>

#include <algorithm>

#include "app/run/intro_session.h"
#include "app/softened_timeline.h"
#include "app/timeline.h"
#include "audio/fake/fake_sound_library.h"
#include "audio/frame_clock.h"
#include "platform/fake/fake_platform.h"

namespace {

// The clock's unit is 10 microseconds and it counts from the counter's origin (the
// machine's start, on Linux); the session keeps its low 32 bits, which wrap every 2^32
// units (about 11.9 hours). A session started just before a wrap sees time run on
// across it, the first one or a later one.
TEST(IntroSession, ElapsedTimeRunsOnAcrossTheClocksThirtyTwoBitWrap)
{
    constexpr int64_t wrap = int64_t{1} << 32;
    struct Pass {
        int64_t countsLater;  // since the start, 300 of them before the wrap
        int32_t elapsedMs;
    };
    const Pass passes[] = {{250, 2}, {2050, 20}, {100000, 1000}, {int64_t{3600} * 100000, 3600000}};
    for (const int64_t startUnits : {wrap - 300, 2 * wrap - 300}) {
        resetFakePlatform();
        resetFakeSound();
        fakePlatform.counterFrequency = 100000;  // one count, one clock unit
        fakePlatform.counterStep = 0;            // the counter moves only where the test moves it
        frameClock = {fakePlatform.counterValue, static_cast<double>(startUnits) / 100000.0};
        IntroSession session;
        ASSERT_EQ(startIntro(session, IntroOptions{}), nullptr);
        int64_t counted = 0;
        for (const Pass& pass : passes) {
            fakePlatform.counterValue += pass.countsLater - counted;
            counted = pass.countsLater;
            EXPECT_EQ(runOnePass(session), pass.elapsedMs)
                << pass.countsLater << " counts after a start at " << startUnits;
        }
        shutDownIntro(session);
    }
    frameClock = {};
}

// --softened draws the softened run's frames, the default the plain ones: in the first
// white fade, where the two differ.
TEST(IntroSession, TheSoftenedOptionDrawsTheSoftenedFrames)
{
    constexpr int32_t inTheFirstFadeMs = 150;
    static FrameBuffer plain;
    static FrameBuffer softened;
    for (const bool soften : {false, true}) {
        resetFakePlatform();
        resetFakeSound();
        fakePlatform.counterFrequency = 100000;
        fakePlatform.counterStep = 0;
        frameClock = {fakePlatform.counterValue, 0.0};
        IntroOptions options;
        options.softened = soften;
        IntroSession session;
        ASSERT_EQ(startIntro(session, options), nullptr);
        fakePlatform.counterValue += inTheFirstFadeMs * 100;
        ASSERT_EQ(runOnePass(session), inTheFirstFadeMs);
        composeFrame(plain, inTheFirstFadeMs);
        composeSoftenedFrame(softened, inTheFirstFadeMs);
        ASSERT_FALSE(std::equal(plain.pixels, plain.pixels + framePixelCount, softened.pixels));
        const FrameBuffer& expected = soften ? softened : plain;
        EXPECT_TRUE(std::equal(expected.pixels, expected.pixels + framePixelCount, session.frame->pixels))
            << (soften ? "--softened" : "no option");
        shutDownIntro(session);
    }
    frameClock = {};
}

}  // namespace
