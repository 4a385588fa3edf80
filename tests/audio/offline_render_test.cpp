/*
 * Tests the offline render of the intro's sound. renderIntroSound turns module bytes, a schedule
 * of noise switches and a frame count into interleaved stereo 16-bit samples, two per frame.
 * OfflineSound does the same piece by piece through setNoise and render. Most tests compare a
 * render with a music-only one, so the frame where the two first differ shows when the noise
 * began.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "audio/openmpt/offline_render.h"
#include "base/random.h"
#include "tests/audio/fresh_thread.h"
#include "tests/audio/test_module.h"

namespace {

using ::testing::ElementsAreArray;

constexpr int block = 1024;  // the live device's block

class OfflineRender : public ::testing::Test {
protected:
    std::vector<uint8_t> module = makeTestModule();

    std::vector<int16_t> render(const std::vector<NoiseSwitch>& schedule, int64_t frames) const
    {
        return renderIntroSound(module.data(), static_cast<uint32_t>(module.size()), schedule, frames);
    }

    // First sample frame from which on the output differs from the music alone.
    static int64_t firstDifferentFrame(const std::vector<int16_t>& a, const std::vector<int16_t>& b)
    {
        // Walks samples and halves the index to get the frame. a must be no longer than b, and -1
        // means the two agree throughout.
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return static_cast<int64_t>(i / 2);
            }
        }
        return -1;
    }
};

TEST_F(OfflineRender, TwoRendersOfTheSameScheduleAreIdentical)
{
    const std::vector<NoiseSwitch> schedule = {{3000, true}, {9000, false}, {15000, true}};
    const std::vector<int16_t> first = render(schedule, 20000);
    ASSERT_EQ(first.size(), size_t{2 * 20000});
    EXPECT_EQ(render(schedule, 20000), first);
    EXPECT_NE(render({}, 20000), first);
}

TEST_F(OfflineRender, ASwitchTakesEffectAtTheNextBlockAsLive)
{
    const std::vector<int16_t> music = render({}, 8 * block);
    struct Case {
        int64_t switchFrame;
        int64_t noiseFrom;
    };
    // A switch takes effect at the first multiple of block at or after its frame: 1 and 1500 wait
    // for 1024 and 2048, a switch at 2048 lands on time, and 2049 waits for 3072.
    const Case cases[] = {{0, 0}, {1, block}, {1500, 2 * block}, {2 * block, 2 * block}, {2 * block + 1, 3 * block}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchFrame);
        const std::vector<int16_t> noisy = render({{c.switchFrame, true}}, 8 * block);
        EXPECT_EQ(firstDifferentFrame(noisy, music), c.noiseFrom);
        // The unit's static starts where a fresh mixer thread's generator starts.
        EXPECT_THAT(std::vector<int16_t>(noisy.begin() + 2 * c.noiseFrom, noisy.begin() + 2 * c.noiseFrom + 5),
                    ElementsAreArray(firstRandomValues));
    }
}

TEST_F(OfflineRender, SwitchingOffBringsTheMusicBack)
{
    const std::vector<int16_t> music = render({}, 6 * block);
    const std::vector<int16_t> noisy = render({{0, true}, {2 * block, false}}, 6 * block);
    EXPECT_NE(std::vector<int16_t>(noisy.begin(), noisy.begin() + 4 * block),
              std::vector<int16_t>(music.begin(), music.begin() + 4 * block));
    // The noise ends at 2 * block frames, which is 4 * block samples. From there the noisy render
    // equals the music at the same positions, so the music kept running under the noise.
    EXPECT_EQ(std::vector<int16_t>(noisy.begin() + 4 * block, noisy.end()),
              std::vector<int16_t>(music.begin() + 4 * block, music.end()));
}

TEST_F(OfflineRender, PiecesOfAnySizeJoinToTheWholeRender)
{
    const std::vector<int16_t> whole = render({{0, true}, {block, false}}, 4 * block);
    OfflineSound sound(module.data(), static_cast<uint32_t>(module.size()));
    ASSERT_TRUE(sound.moduleLoaded());
    std::vector<int16_t> pieces(whole.size());
    sound.setNoise(true);
    // Pieces of 735 and then 289 frames fill the first block, and pieces of 1 and 3 * block - 1
    // frames fill the rest. The switch made between calls at frame block must land exactly where
    // the scheduled one did.
    sound.render(pieces.data(), 735);  // one video frame at 60 Hz
    sound.render(pieces.data() + 2 * 735, block - 735);
    sound.setNoise(false);
    sound.render(pieces.data() + 2 * block, 1);
    sound.render(pieces.data() + 2 * (block + 1), 3 * block - 1);
    EXPECT_EQ(pieces, whole);
}

TEST_F(OfflineRender, LeavesTheCallersGeneratorAlone)
{
    onFreshThread([this] {
        EXPECT_EQ(nextRandom(), firstRandomValues[0]);
        // Rendering noise must not draw from the calling thread's generator, so the next draw is
        // still the second value.
        render({{0, true}}, 3 * block);
        EXPECT_EQ(nextRandom(), firstRandomValues[1]);
    });
}

TEST_F(OfflineRender, ARejectedModuleIsSilenceButTheNoiseStillSounds)
{
    const std::vector<uint8_t> garbage(2048, 0x33);
    OfflineSound sound(garbage.data(), static_cast<uint32_t>(garbage.size()));
    EXPECT_FALSE(sound.moduleLoaded());
    // Filled with 99 so that an all-zero result proves render wrote every sample.
    std::vector<int16_t> out(2 * block, 99);
    sound.render(out.data(), block);
    EXPECT_EQ(out, std::vector<int16_t>(2 * block, 0));
    sound.setNoise(true);
    sound.render(out.data(), block);
    EXPECT_THAT(std::vector<int16_t>(out.begin(), out.begin() + 5), ElementsAreArray(firstRandomValues));
}

}  // namespace
