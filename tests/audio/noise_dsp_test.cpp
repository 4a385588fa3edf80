/*
 * Tests noiseDsp, the DSP callback that fills the buffer passed second with two nextRandom values
 * per frame and returns that buffer. Every test runs through onFreshThread, so the generator
 * starts at firstRandomValues and the exact values can be compared. Direct calls check the bounds
 * of what is written. The parameterised test puts the unit in a SoundEngine chain, with a
 * capturing unit behind it, for several mixer types.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"
#include "base/random.h"
#include "tests/audio/fresh_thread.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;

// A marker that cannot be noise, since noise values are never negative.
constexpr int16_t untouched = -7;

TEST(NoiseDsp, EmptyOrNegativeBlocksWriteNothingAndReturnTheBuffer)
{
    for (int length : {0, -1, -100000}) {
        SCOPED_TRACE(length);
        onFreshThread([length] {
            std::array<int16_t, 8> buffer;
            buffer.fill(untouched);
            EXPECT_EQ(noiseDsp(nullptr, buffer.data(), length, nullptr), buffer.data());
            EXPECT_THAT(buffer, Each(untouched));
            // The generator still yields its first value, so the call drew nothing.
            EXPECT_EQ(nextRandom(), firstRandomValues[0]) << "no value may be drawn";
        });
    }
}

TEST(NoiseDsp, WritesTwoValuesPerFrameAndNothingBeyond)
{
    onFreshThread([] {
        std::array<int16_t, 10> buffer;
        buffer.fill(untouched);
        int16_t original[2] = {};
        // Three frames make six values at indices 0 to 5. Five are compared with the known
        // sequence, and the sixth is only required to be non-negative.
        EXPECT_EQ(noiseDsp(original, buffer.data(), 3, nullptr), buffer.data());
        EXPECT_THAT(std::vector<int16_t>(buffer.begin(), buffer.begin() + 5), ElementsAreArray(firstRandomValues));
        EXPECT_GE(buffer[5], 0);
        EXPECT_THAT(std::vector<int16_t>(buffer.begin() + 6, buffer.end()), Each(untouched));
        EXPECT_THAT(original, Each(0)) << "the original buffer is not the one to fill";
    });
}

// Copies what the chain hands it, as numbers, so that both buffer formats compare alike.
struct Capture {
    bool floats = false;
    std::vector<double> values;
};

// Reads 2 * length values as float or int16 according to capture->floats, and returns the buffer
// unchanged so the chain carries on with it.
void* FSOUND_API captureBuffer(void* /*original*/, void* buffer, int length, void* user)
{
    auto* capture = static_cast<Capture*>(user);
    for (int i = 0; i < 2 * length; ++i) {
        capture->values.push_back(capture->floats ? static_cast<const float*>(buffer)[i]
                                                  : static_cast<const int16_t*>(buffer)[i]);
    }
    return buffer;
}

class NoiseDspMixer : public ::testing::TestWithParam<signed char> {};

// Through the layer's chain, so the buffer format is the one FSOUND_GetMixer reports.
TEST_P(NoiseDspMixer, FillsTheChainBufferWithWholeNonNegativeValues)
{
    const signed char mixerType = GetParam();
    constexpr int frames = mixBlockFrames + 476;  // two blocks: the sequence runs on across them
    onFreshThread([&] {
        SoundEngine engine(soundMixRate, mixerType);
        // Only FSOUND_MIXER_FLOAT32 is read as floats; every other type is read as int16.
        Capture capture{mixerType == FSOUND_MIXER_FLOAT32, {}};
        capture.values.reserve(2 * frames);
        FSOUND_DSPUNIT* noise = engine.createUnit(noiseDsp, noisePriority, nullptr);
        // The test relies on the higher priority value placing the probe behind the noise unit, so
        // it sees the buffer noise has filled.
        FSOUND_DSPUNIT* probe = engine.createUnit(captureBuffer, noisePriority + 100, &capture);
        engine.setActive(noise, true);
        engine.setActive(probe, true);
        std::vector<int16_t> heard(2 * frames);
        engine.mix(heard.data(), frames);

        ASSERT_EQ(capture.values.size(), size_t{2 * frames});
        EXPECT_THAT(std::vector<double>(capture.values.begin(), capture.values.begin() + 5),
                    ElementsAreArray(firstRandomValues));
        for (size_t i = 0; i < capture.values.size(); ++i) {
            const double value = capture.values[i];
            // Each value must be a whole number from 0 to 32767 whatever the buffer format. The
            // ASSERT stops at the first bad one.
            ASSERT_TRUE(value >= 0.0 && value <= 32767.0 && value == std::trunc(value)) << i << ": " << value;
            // The int16 output must equal the captured values, so the static passes to the output
            // unchanged.
            ASSERT_EQ(heard[i], value) << "the static is what is heard, at " << i;
        }
    });
}

// Each mixer type becomes its own test, named "type" followed by the number.
INSTANTIATE_TEST_SUITE_P(MixerTypes, NoiseDspMixer, ::testing::Values(2, 3, 5, 6, 7),
                         [](const auto& info) { return "type" + std::to_string(info.param); });

}  // namespace
