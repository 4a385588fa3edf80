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

using Compose = void (*)(FrameBuffer&, int32_t);

// The largest share of the frame's areas that flash more than three times a second, over the
// first ten seconds (the opening, the break-up and the main part's arrival) at 60 Hz.
double worstFlashingShare(Compose compose)
{
    static FrameBuffer frame;
    FlashCounter counter;
    double worst = 0;
    for (int i = 0; i <= 600; ++i) {
        compose(frame, i * 1000 / FlashCounter::framesPerSecond);
        worst = std::max(worst, counter.add(frame));
    }
    return worst;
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
