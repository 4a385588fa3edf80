#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "app/build_assets.h"
#include "app/softened_timeline.h"
#include "app/timeline.h"
#include "assets/image.h"
#include "base/random.h"

namespace {

// Relative luminance of a 0x00RRGGBB pixel (sRGB), as the flash guidelines define it.
class Luminance {
public:
    Luminance()
    {
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            linear[v] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
    }
    float of(uint32_t p) const
    {
        return static_cast<float>(0.2126 * linear[(p >> 16) & 0xFF] + 0.7152 * linear[(p >> 8) & 0xFF] +
                                  0.0722 * linear[p & 0xFF]);
    }

private:
    double linear[256];
};

// Follows the mean relative luminance of each 40 x 40 area of the frame, frames arriving
// 60 a second, and counts its changes by 0.1 or more (the darker side below 0.8) that
// reverse the previous one: a pair of them is a flash, and more than three flashes
// within one second is what the guidelines forbid. An area is about a quarter of ten
// degrees of sight on a screen the picture fills, the least the guidelines count; a
// texture sliding by leaves its mean alone, a picture turning light and dark does not.
class FlashCounter {
public:
    static constexpr int framesPerSecond = 60;
    static constexpr int areaSide = 40;
    static constexpr int areasAcross = frameWidth / areaSide;
    static constexpr int areaCount = areasAcross * (frameHeight / areaSide);
    static constexpr int transitionsPastThreeFlashes = 7;

    // Adds the next frame; returns the share of areas that made more than three
    // flashes within the second ending with it.
    double add(const FrameBuffer& frame)
    {
        float mean[areaCount] = {};
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                mean[(y / areaSide) * areasAcross + x / areaSide] += luminance.of(frame.pixels[y * frameWidth + x]);
            }
        }
        int flashing = 0;
        for (int i = 0; i < areaCount; ++i) {
            Area& area = areas[i];
            const float now = mean[i] / (areaSide * areaSide);
            if (frameIndex == 0) {
                area.anchor = now;
                continue;
            }
            const float change = now - area.anchor;
            if (area.direction * change > 0) {
                area.anchor = now;  // further the same way
            } else if (std::fabs(change) >= 0.1f && std::min(now, area.anchor) < 0.8f) {
                area.direction = change > 0 ? 1 : -1;
                area.anchor = now;
                area.recent[area.count++ % transitionsPastThreeFlashes] = frameIndex;
            }
            // The oldest of the last seven changes sits in the slot written next.
            if (area.count >= transitionsPastThreeFlashes &&
                frameIndex - area.recent[area.count % transitionsPastThreeFlashes] < framesPerSecond) {
                ++flashing;
            }
        }
        ++frameIndex;
        return static_cast<double>(flashing) / areaCount;
    }

private:
    struct Area {
        float anchor = 0;  // the luminance the last change reached, or went furthest to since
        int direction = 0;
        int count = 0;
        std::array<int, transitionsPastThreeFlashes> recent{};
    };
    Luminance luminance;
    Area areas[areaCount];
    int frameIndex = 0;
};

// The largest share of the frame's areas that flash more than three times a second over
// the given frames, each drawn by draw(frame, index).
template <typename Draw>
double worstFlashingShare(int frameCount, Draw draw)
{
    static FrameBuffer frame;
    FlashCounter counter;
    double worst = 0;
    for (int i = 0; i < frameCount; ++i) {
        draw(frame, i);
        worst = std::max(worst, counter.add(frame));
    }
    return worst;
}

using Compose = void (*)(FrameBuffer&, int32_t);

// The same over the first ten seconds (the opening, the break-up and the main part's
// arrival) at 60 Hz.
double worstFlashingShare(Compose compose)
{
    return worstFlashingShare(
        601, [compose](FrameBuffer& frame, int i) { compose(frame, i * 1000 / FlashCounter::framesPerSecond); });
}

// A square wave between two greys, flashesPerSecond times a second (two reversals each),
// in a square of the frame over the darker grey (a side of frameWidth fills the frame).
struct FlashingSquare {
    const char* what;
    int flashesPerSecond;
    uint32_t dark;   // a grey level, 0 to 255
    uint32_t light;  // likewise
    int left, top, side;
    double share;  // the worst share of areas the measure must find flashing
};

// Grey 89 is just under a luminance of 0.1 and 90 just over; grey 231 just under 0.8
// and 232 just over. An area is 40 pixels square; the frame holds 48 of them.
const FlashingSquare flashingSquares[] = {
    {"three times a second, the most allowed", 3, 0, 255, 0, 0, frameWidth, 0.0},
    {"four times a second", 4, 0, 255, 0, 0, frameWidth, 1.0},
    {"swing just under 0.1", 4, 0, 89, 0, 0, frameWidth, 0.0},
    {"swing just over 0.1", 4, 0, 90, 0, 0, frameWidth, 1.0},
    {"both sides bright", 4, 232, 255, 0, 0, frameWidth, 0.0},
    {"darker side just under 0.8", 4, 231, 255, 0, 0, frameWidth, 1.0},
    {"a flash across the corner of four areas", 4, 0, 255, 20, 20, 40, 4.0 / FlashCounter::areaCount},
};

TEST(FlashCounter, FindsTheFlashesOfKnownSequences)
{
    for (const FlashingSquare& s : flashingSquares) {
        SCOPED_TRACE(s.what);
        const double share = worstFlashingShare(2 * FlashCounter::framesPerSecond, [&s](FrameBuffer& frame, int i) {
            // Half a flash lasts 60 / (2 * flashesPerSecond) frames; frame i is in the
            // half numbered i * 2 * flashesPerSecond / 60, light when it is odd.
            const bool light = i * 2 * s.flashesPerSecond / FlashCounter::framesPerSecond % 2 == 1;
            for (int y = 0; y < frameHeight; ++y) {
                for (int x = 0; x < frameWidth; ++x) {
                    const bool inside = x >= s.left && x < s.left + s.side && y >= s.top && y < s.top + s.side;
                    frame.pixels[y * frameWidth + x] = (inside && light ? s.light : s.dark) * 0x010101u;
                }
            }
        });
        EXPECT_DOUBLE_EQ(share, s.share);
    }
}

class SoftenedTimeline : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(buildAssetsOnce(), nullptr); }
};

// The default run's break-up flashes over half the frame; the softened one nowhere.
TEST_F(SoftenedTimeline, FlashesNoMoreThanThreeTimesASecondWhereTheDefaultRunDoes)
{
    EXPECT_GT(worstFlashingShare(composeFrame), 0.25) << "the measure no longer sees the default run's break-up";
    EXPECT_EQ(worstFlashingShare(composeSoftenedFrame), 0.0)
        << "share of the frame flashing more than three times a second";
}

struct Moment {
    int32_t elapsedMs;
    bool sameAsDefault;
};

TEST_F(SoftenedTimeline, DiffersFromTheDefaultRunOnlyInTheFlashingStretches)
{
    const Moment moments[] = {
        {0, false},    {200, false},  {300, true},  {765, false},  {1200, true},   {2000, true},
        {4100, false}, {4865, false}, {6000, true}, {7399, true},  {7600, false},  {8200, true},
        {8500, false}, {8999, false}, {9000, true}, {30102, true}, {233000, true},
    };
    static FrameBuffer plain;
    static FrameBuffer softened;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.elapsedMs);
        randomState() = 1;
        composeFrame(plain, m.elapsedMs);
        randomState() = 1;
        composeSoftenedFrame(softened, m.elapsedMs);
        EXPECT_EQ(std::memcmp(plain.pixels, softened.pixels, sizeof plain.pixels) == 0, m.sameAsDefault);
    }
}

// Each white fade starts from the logo itself instead of a white frame.
TEST_F(SoftenedTimeline, WhiteFadesStartFromTheLogo)
{
    static FrameBuffer frame;
    for (const int32_t rowStart : {0, 765, 4100}) {
        SCOPED_TRACE(rowStart);
        composeSoftenedFrame(frame, rowStart);
        EXPECT_EQ(std::memcmp(frame.pixels, logoImage.pixels, sizeof frame.pixels), 0);
    }
}

}  // namespace
