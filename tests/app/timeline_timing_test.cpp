/*
 * Pins the timeline's arithmetic at its edges. It checks which opening row draws at each
 * millisecond, the break-up and mosaic-in block sizes, and how the opening rows chain up to the
 * opening length. It checks what pageMomentAt returns for page index, time within the page,
 * progress, phase and interlude flag, including odd page counts and none. The last test ties
 * noiseOnAt to the interlude over two page cycles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/build_assets.h"
#include "app/main_part.h"
#include "app/timeline.h"
#include "assets/text_pages.h"

namespace {

struct OpeningMoment {
    int32_t elapsedMs;
    int sceneRow;  // -1: no row draws
    // Block sizes are 0 wherever that effect does not run.
    uint32_t breakUp;
    uint32_t mosaicIn;
};

TEST(TimelineTiming, SceneRowAndBlockSizesAtTheBoundaries)
{
    // The break-up grows from 1 at 7405 to 160 at 8200. The mosaic-in shrinks from 159 at 8201 to
    // 1 at 8995 and is 0 from 8996. A negative time draws no row.
    const OpeningMoment moments[] = {
        {0, 0, 0, 0},       {764, 0, 0, 0},     {765, 1, 0, 0},     {1529, 1, 0, 0},      {1530, 2, 0, 0},
        {2530, 2, 0, 0},    {2531, 2, 0, 0},    {4099, 2, 0, 0},    {4100, 3, 0, 0},      {4864, 3, 0, 0},
        {4865, 4, 0, 0},    {5629, 4, 0, 0},    {5630, 5, 0, 0},    {7400, 5, 0, 0},      {7404, 5, 0, 0},
        {7405, 5, 1, 0},    {8199, 5, 159, 0},  {8200, -1, 160, 0}, {8201, -1, 160, 159}, {8995, -1, 319, 1},
        {8996, -1, 319, 0}, {8999, -1, 319, 0}, {9000, -1, 320, 0}, {-1, -1, 0, 0},
    };
    for (const OpeningMoment& m : moments) {
        SCOPED_TRACE(m.elapsedMs);
        EXPECT_EQ(openingSceneAt(m.elapsedMs), m.sceneRow);
        EXPECT_EQ(breakUpBlockSize(m.elapsedMs), m.breakUp);
        EXPECT_EQ(mosaicInBlockSize(m.elapsedMs), m.mosaicIn);
    }
}

TEST(TimelineTiming, OpeningRowsTouchWithoutOverlapAndEndAtTheOpeningLength)
{
    EXPECT_EQ(openingScenes[0].start, 0);
    // Each row starts where the one before ends, so no millisecond falls between rows or into two
    // of them.
    for (int row = 1; row < 6; ++row) {
        EXPECT_EQ(openingScenes[row].start, openingScenes[row - 1].end) << row;
    }
    EXPECT_EQ(openingScenes[5].end, openingLengthMs);
    // The second half repeats the first 4100 ms later, with slower blur centres.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(openingScenes[row + 3].start, openingScenes[row].start + 4100) << row;
        EXPECT_EQ(openingScenes[row + 3].kind, openingScenes[row].kind) << row;
    }
    // The blur centres' speeds show in the pictures: TimelineFrames.GoldenChecksumPerSceneKind.
}

// The single-precision step that the expected progress values are built from, so they match the
// code's float products bit for bit.
constexpr float perMs = 1.0f / 3000.0f;

struct PageCase {
    uint32_t t;
    uint32_t index;
    uint32_t withinPage;
    float progress;
    bool interlude;
};

TEST(TimelineTiming, PageIndexProgressAndInterludeOverTheCycleOfFifteenPages)
{
    // A page lasts 20000 ms. Progress climbs over the first 3000, holds at 1 until 17000, then
    // falls over the last 3000, so 19999 gives 1 * perMs. The interlude runs from 5001 into page
    // 11 until 5000 into page 12, and 300000 wraps to page 0 of the next cycle of 15.
    const PageCase cases[] = {
        {1, 0, 1, 1 * perMs, false},
        {2999, 0, 2999, 2999 * perMs, false},
        {3000, 0, 3000, 1.0f, false},
        {17000, 0, 17000, 1.0f, false},
        {17001, 0, 17001, 2999 * perMs, false},
        {19999, 0, 19999, 1 * perMs, false},
        {20000, 1, 0, 0.0f, false},
        {225000, 11, 5000, 1.0f, false},
        {225001, 11, 5001, 1.0f, true},
        {239999, 11, 19999, 1 * perMs, true},
        {240000, 12, 0, 0.0f, true},
        {244999, 12, 4999, 1.0f, true},
        {245000, 12, 5000, 1.0f, false},
        {300000, 0, 0, 0.0f, false},
        {525001, 11, 5001, 1.0f, true},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.t);
        const PageMoment moment = pageMomentAt(c.t, 15);
        EXPECT_EQ(moment.index, c.index);
        EXPECT_EQ(moment.withinPage, c.withinPage);
        EXPECT_EQ(moment.progress, c.progress);
        EXPECT_EQ(moment.interlude, c.interlude);
    }
}

TEST(TimelineTiming, FlyOutStartsOneFloatStepBelowTheExactFraction)
{
    // 2999 times the single-precision 1/3000 lands one unit in the last place below 2999/3000.
    const float progress = pageMomentAt(17001, 15).progress;
    EXPECT_EQ(progress, std::nextafter(2999.0f / 3000.0f, 0.0f));
}

TEST(TimelineTiming, PhaseIsFormedInDoubleAndStoredAsFloat)
{
    // Phase is t times 0.00125, so t 1 gives 0.00125 and 225001 gives 281.25125. Beyond 16777216 a
    // float cannot hold t exactly, so only a product taken in double gives these values.
    const struct {
        uint32_t t;
        float phase;
    } cases[] = {{1, 0.00125f}, {225001, 281.25125f}, {16777217, 20971.52125f}, {42941472, 53676.84f}};
    for (const auto& c : cases) {
        EXPECT_EQ(pageMomentAt(c.t, 15).phase, c.phase) << c.t;
    }
}

TEST(TimelineTiming, InterludePagesAreElevenAndTwelveWhateverThePageCount)
{
    // clang-format off
    const struct {
        uint32_t pageCount;
        uint32_t t;
        bool interlude;
    } cases[] = {
        {12, 11 * 20000 + 5001, true},  // page 11 exists
        {12, 12 * 20000 + 1000, false}, // wraps to page 0
        {13, 12 * 20000 + 4999, true},
        {11, 11 * 20000 + 5001, false}, // wraps to page 0
        {1, 11 * 20000 + 5001, false},
        {20, 11 * 20000 + 5001, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The interlude keys on the page index after wrapping by the page count. With 11 pages,
        // 225001 falls on page 11, which wraps to page 0, so there is no interlude.
        EXPECT_EQ(pageMomentAt(c.t, c.pageCount).interlude, c.interlude) << c.pageCount << " pages, t " << c.t;
    }
}

TEST(TimelineTiming, NoPagesCountsPageSlotsWithoutDividingByZero)
{
    // With no pages the index is the 20000 ms slot, so 41000 gives 2, and 45000, 5000 into its
    // slot, has progress 1.
    EXPECT_EQ(pageMomentAt(1, 0).index, 0u);
    EXPECT_EQ(pageMomentAt(41000, 0).index, 2u);
    EXPECT_EQ(pageMomentAt(45000, 0).progress, 1.0f);
}

TEST(TimelineTiming, NoiseIsOnFromTheFirstToTheLastFrameOfTheInterlude)
{
    // Restores the 15 built-in pages, which another test may have replaced.
    splitBuiltInPages();
    ASSERT_EQ(pageCount, 15u);
    // Noise follows the interlude shifted by the 8200 ms opening. Main-part time 225001 is 233201
    // elapsed, and the next cycle's is 533201.
    const struct {
        int32_t elapsedMs;
        bool on;
    } cases[] = {
        {0, false},     {8200, false},   {8201, false},   {233200, false}, {233201, true},
        {253199, true}, {253200, false}, {300000, false}, {533201, true},  {42949672, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noiseOnAt(c.elapsedMs), c.on) << c.elapsedMs;
    }
}

}  // namespace
