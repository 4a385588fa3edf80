/*
 * Tests SoundEngine, the mixer behind the live sound. Units created with a callback, a priority
 * and a user pointer form a chain, and each unit that is switched on runs once per mixed block.
 * The engine also loads, plays and frees modules, and it mixes in 16-bit or float form. Probe and
 * probeUnit record what each unit saw of the chain and choose what it hands on. mixFrames prefills
 * its output with 12345 so that any sample left untouched shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"
#include "tests/audio/test_module.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;

// What one unit saw of the chain, and what it hands on.
struct Probe {
    int id = 0;
    std::vector<int>* callOrder = nullptr;
    void* handsOn = nullptr;  // null: hands on the buffer it was given
    bool returnsNull = false;
    void* seenOriginal = nullptr;
    void* seenBuffer = nullptr;
    std::vector<int> seenLengths;
};

// The callback that every probe unit shares. It logs its id into callOrder when one is given,
// keeps the last buffer pointers and every length, and returns null, its own buffer or the buffer
// it was given.
void* FSOUND_API probeUnit(void* original, void* buffer, int length, void* user)
{
    auto* probe = static_cast<Probe*>(user);
    if (probe->callOrder != nullptr) {
        probe->callOrder->push_back(probe->id);
    }
    probe->seenOriginal = original;
    probe->seenBuffer = buffer;
    probe->seenLengths.push_back(length);
    if (probe->returnsNull) {
        return nullptr;
    }
    return probe->handsOn != nullptr ? probe->handsOn : buffer;
}

std::vector<int16_t> mixFrames(SoundEngine& engine, int frames)
{
    std::vector<int16_t> out(2 * static_cast<size_t>(frames), 12345);
    engine.mix(out.data(), frames);
    return out;
}

bool silent(const std::vector<int16_t>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

struct ChainCase {
    const char* name;
    std::vector<int> priorities;  // in creation order; unit i gets id i
    std::vector<int> expectedOrder;
};

void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChainOrder : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainOrder, ActiveUnitsRunInAscendingPriorityOncePerBlock)
{
    const ChainCase& c = GetParam();
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    std::vector<int> order;
    std::vector<Probe> probes(c.priorities.size());
    for (size_t i = 0; i < probes.size(); ++i) {
        probes[i].id = static_cast<int>(i);
        probes[i].callOrder = &order;
        engine.setActive(engine.createUnit(probeUnit, c.priorities[i], &probes[i]), true);
    }
    mixFrames(engine, mixBlockFrames);
    EXPECT_THAT(order, ElementsAreArray(c.expectedOrder));
}

// Lower priorities run first, and equal priorities keep creation order: in
// equalPrioritiesKeepCreationOrder the two 50s, ids 1 and 3, run before the two 300s, ids 0 and 2.
// Negative priorities are accepted and sort below zero.
INSTANTIATE_TEST_SUITE_P(Priorities, ChainOrder,
                         ::testing::Values(ChainCase{"createdInOrder", {100, 200, 300}, {0, 1, 2}},
                                           ChainCase{"createdOutOfOrder", {300, 100, 200}, {1, 2, 0}},
                                           ChainCase{
                                               "equalPrioritiesKeepCreationOrder", {300, 50, 300, 50}, {1, 3, 0, 2}},
                                           ChainCase{"negativeAndLarge", {1000, -5, 0}, {1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundEngineChain, UnitsStartSwitchedOffAndFollowEverySwitch)
{
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    Probe probe;
    FSOUND_DSPUNIT* unit = engine.createUnit(probeUnit, noisePriority, &probe);
    ASSERT_NE(unit, nullptr);

    // Each step switches the unit repeats times, mixes one block and checks the total number of
    // calls so far. The first step makes no switch at all, so its zero shows that a new unit
    // starts switched off.
    struct Step {
        bool switchTo;
        int repeats;
        size_t callsAfter;
    };
    // Switching to the state it has, even many times over, changes nothing.
    const Step steps[] = {{false, 0, 0}, {true, 1, 1}, {true, 50, 2}, {false, 1, 2}, {false, 3, 2}, {true, 1, 3}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.repeats; ++i) {
            EXPECT_TRUE(engine.setActive(unit, step.switchTo));
        }
        mixFrames(engine, mixBlockFrames);
        EXPECT_EQ(probe.seenLengths.size(), step.callsAfter);
    }
}

TEST(SoundEngineChain, EachUnitGetsTheOriginalAndThePassedOnBufferAndTheLastReturnIsHeard)
{
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    std::array<int16_t, mixBlockFrames * 2> ownBuffer;
    ownBuffer.fill(777);
    Probe replacing;
    replacing.handsOn = ownBuffer.data();
    Probe dropping;
    dropping.returnsNull = true;
    Probe last;
    // The units are created out of priority order and run as replacing (100), dropping (200), then
    // last (300). No probe writes samples, so the 777s heard can only come from ownBuffer:
    // replacing hands it on, it survives dropping's null, and last returns it.
    engine.setActive(engine.createUnit(probeUnit, 300, &last), true);
    engine.setActive(engine.createUnit(probeUnit, 100, &replacing), true);
    engine.setActive(engine.createUnit(probeUnit, 200, &dropping), true);

    const std::vector<int16_t> heard = mixFrames(engine, mixBlockFrames);

    EXPECT_NE(replacing.seenOriginal, nullptr);
    EXPECT_EQ(replacing.seenBuffer, replacing.seenOriginal) << "the chain starts on the first mix buffer";
    EXPECT_EQ(dropping.seenOriginal, replacing.seenOriginal);
    EXPECT_EQ(dropping.seenBuffer, ownBuffer.data());
    EXPECT_EQ(last.seenOriginal, replacing.seenOriginal);
    EXPECT_EQ(last.seenBuffer, ownBuffer.data()) << "a unit returning null leaves the buffer as it was";
    EXPECT_THAT(heard, Each(777));
}

TEST(SoundEngineChain, LongRequestsAreMixedInBlocksOfAtMostTheBlockSize)
{
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    Probe probe;
    engine.setActive(engine.createUnit(probeUnit, noisePriority, &probe), true);
    // Lengths are counted in frames: 2 * mixBlockFrames + 452 is cut into two full blocks and a
    // remainder of 452.
    mixFrames(engine, 2 * mixBlockFrames + 452);
    EXPECT_THAT(probe.seenLengths, ElementsAreArray({mixBlockFrames, mixBlockFrames, 452}));
}

TEST(SoundEngineChain, ForeignNullAndSurplusUnitsAreRefused)
{
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    SoundEngine other(soundMixRate, FSOUND_MIXER_INT16);
    Probe probe;
    FSOUND_DSPUNIT* foreign = other.createUnit(probeUnit, 1, &probe);
    EXPECT_FALSE(engine.setActive(foreign, true));
    EXPECT_FALSE(engine.setActive(nullptr, true));
    EXPECT_EQ(engine.createUnit(nullptr, 1, nullptr), nullptr);
    // Fills every slot with switched-off units, so the next request is refused for lack of room,
    // not because of its arguments.
    for (int i = 0; i < maxDspUnits; ++i) {
        EXPECT_NE(engine.createUnit(probeUnit, i, &probe), nullptr);
    }
    EXPECT_EQ(engine.createUnit(probeUnit, 0, &probe), nullptr);
    mixFrames(engine, mixBlockFrames);
    EXPECT_TRUE(probe.seenLengths.empty()) << "no unit was switched on";
}

class SoundEngineModule : public ::testing::Test {
protected:
    std::vector<uint8_t> bytes = makeTestModule();
    SoundEngine engine{soundMixRate, FSOUND_MIXER_INT16};
};

TEST_F(SoundEngineModule, PlaysFromTheFirstBlockAfterPlayAndRestartsFromTheBeginning)
{
    FMUSIC_MODULE* module = engine.loadModule(bytes.data(), bytes.size());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(silent(mixFrames(engine, mixBlockFrames))) << "nothing plays before play";

    EXPECT_EQ(engine.startLatencyNanoseconds(), -1) << "no start measured before play";

    const auto beforePlay = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine.play(module));
    EXPECT_EQ(engine.startLatencyNanoseconds(), -1) << "measured before the first block";
    const std::vector<int16_t> first = mixFrames(engine, mixBlockFrames);
    const auto afterMix = std::chrono::steady_clock::now();
    EXPECT_FALSE(silent(first));
    // From play to the end of that first block, within what the test saw around both.
    EXPECT_GE(engine.startLatencyNanoseconds(), 0);
    EXPECT_LE(engine.startLatencyNanoseconds(),
              std::chrono::duration_cast<std::chrono::nanoseconds>(afterMix - beforePlay).count());
    const std::vector<int16_t> second = mixFrames(engine, mixBlockFrames);
    // A second block that differs from the first shows the song advances rather than repeating a
    // single block.
    EXPECT_NE(first, second);

    // Playing the same module again restarts it: the first block after that equals the first block
    // of the first play.
    ASSERT_TRUE(engine.play(module));
    EXPECT_EQ(mixFrames(engine, mixBlockFrames), first);
}

TEST_F(SoundEngineModule, FreedModulesFallSilentAndTheirHandlesAreRefused)
{
    FMUSIC_MODULE* module = engine.loadModule(bytes.data(), bytes.size());
    ASSERT_TRUE(engine.play(module));
    mixFrames(engine, mixBlockFrames);
    EXPECT_TRUE(engine.freeModule(module));
    // Freeing a playing module stops it at once: the next block is all zeros, overwriting the
    // 12345 fill from mixFrames.
    EXPECT_TRUE(silent(mixFrames(engine, mixBlockFrames)));
    EXPECT_FALSE(engine.freeModule(module));
    EXPECT_FALSE(engine.play(module));
    EXPECT_FALSE(engine.play(nullptr));
    EXPECT_FALSE(engine.freeModule(nullptr));
}

TEST_F(SoundEngineModule, RejectedBytesGiveNoHandle)
{
    const std::vector<uint8_t> garbage(4096, 0x5A);
    // 80 bytes do not even reach the end of the module header, whose 60 fixed bytes are followed
    // by 276 more.
    const std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 80);
    struct Case {
        const char* name;
        const void* data;
        size_t length;
    };
    const Case cases[] = {{"garbage", garbage.data(), garbage.size()},
                          {"headerOnly", truncated.data(), truncated.size()},
                          {"empty", bytes.data(), 0},
                          {"null", nullptr, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine.loadModule(c.data, c.length), nullptr) << c.name;
    }
}

TEST_F(SoundEngineModule, FloatMixerRendersTheSameMusic)
{
    SoundEngine floatEngine(soundMixRate, FSOUND_MIXER_FLOAT32);
    engine.play(engine.loadModule(bytes.data(), bytes.size()));
    floatEngine.play(floatEngine.loadModule(bytes.data(), bytes.size()));
    const std::vector<int16_t> fromInt = mixFrames(engine, mixBlockFrames);
    const std::vector<int16_t> fromFloat = mixFrames(floatEngine, mixBlockFrames);
    ASSERT_FALSE(silent(fromFloat));
    for (size_t i = 0; i < fromInt.size(); ++i) {
        // Allows a gap of up to 2 per sample between the two mixers rather than demanding exact
        // equality.
        ASSERT_NEAR(fromInt[i], fromFloat[i], 2) << i;
    }
}

}  // namespace

namespace {

// Treats the buffer as float samples, which holds only for an engine made with
// FSOUND_MIXER_FLOAT32. It writes 2 * length of them, cycling through eight values on the 16-bit
// scale.
void* FSOUND_API writeExtremeFloats(void* /*original*/, void* buffer, int length, void* /*user*/)
{
    const float extremes[] = {40000.0f, -40000.0f, std::nanf(""), 1.9f, -1.9f, 32767.0f, -32768.0f, 0.0f};
    float* values = static_cast<float*>(buffer);
    for (int i = 0; i < 2 * length; ++i) {
        values[i] = extremes[i % 8];
    }
    return buffer;
}

TEST(SoundEngineFloatMixer, OutputClipsAndTruncatesTowardZero)
{
    SoundEngine engine(soundMixRate, FSOUND_MIXER_FLOAT32);
    engine.setActive(engine.createUnit(writeExtremeFloats, 0, nullptr), true);
    const std::vector<int16_t> heard = mixFrames(engine, 4);
    // Four frames give eight samples, one per written value: 40000 and -40000 clip to 32767 and
    // -32768, NaN becomes 0, 1.9 and -1.9 truncate to 1 and -1, and the exact limits and 0 pass
    // unchanged.
    EXPECT_THAT(heard, ElementsAreArray<int16_t>({32767, -32768, 0, 1, -1, 32767, -32768, 0}));
}

}  // namespace
