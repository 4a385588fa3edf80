// Switching and replacing while a mixer runs on another thread. These tests are
// meant for ThreadSanitizer too (tests/audio/run-tsan.sh).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"
#include "base/random.h"
#include "tests/audio/test_module.h"

namespace {

constexpr int toggles = 20000;

// The generator a fresh mixer thread runs, to know what each block of static must hold.
struct MirrorGenerator {
    uint32_t state = 1;
    int16_t next()
    {
        state = state * randomMultiplier + randomIncrement;
        return static_cast<int16_t>((state >> 16) & 0x7FFF);
    }
};

struct MixerReport {
    std::atomic<int> silentBlocks{0};  // read by the toggling thread as the mixer goes
    std::atomic<int> staticBlocks{0};
    int brokenBlocks = 0;  // neither: the unit switched inside a block or values were lost
    bool lastWasStatic = false;
};

TEST(NoiseSwitchRace, EveryBlockIsWhollySilentOrWhollyStaticWhileTheMainThreadToggles)
{
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    FSOUND_DSPUNIT* noise = engine.createUnit(noiseDsp, noisePriority, nullptr);
    std::atomic<bool> stop{false};
    MixerReport report;

    std::thread mixer([&] {
        MirrorGenerator mirror;
        std::vector<int16_t> block(2 * mixBlockFrames);
        for (;;) {
            const bool stopping = stop.load();
            engine.mix(block.data(), mixBlockFrames);
            const bool silent = std::all_of(block.begin(), block.end(), [](int16_t v) { return v == 0; });
            bool matches = !silent;
            if (!silent) {
                for (int16_t value : block) {
                    matches = matches && value == mirror.next();
                }
            }
            report.silentBlocks += silent;
            report.staticBlocks += matches;
            report.brokenBlocks += !silent && !matches;
            report.lastWasStatic = matches;
            if (stopping) {
                break;
            }
        }
    });

    // The toggling goes on until the mixer has finished blocks of both kinds since it
    // began, so that the switch certainly changed while blocks were being mixed: a
    // mixer that had not started yet, or was never scheduled, would test nothing.
    const int silentBefore = report.silentBlocks.load();
    const int staticBefore = report.staticBlocks.load();
    const auto mixedBoth = [&] {
        return report.silentBlocks.load() > silentBefore && report.staticBlocks.load() > staticBefore;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // only a hang reaches it
    for (int i = 0; i < toggles || !mixedBoth(); ++i) {
        ASSERT_TRUE(engine.setActive(noise, i % 2 == 0));
        if (i % 1000 == 0 && std::chrono::steady_clock::now() > deadline) {
            break;
        }
    }
    const bool raced = mixedBoth();
    engine.setActive(noise, true);
    stop.store(true);
    mixer.join();

    EXPECT_TRUE(raced) << "no silent and static blocks mixed while the switch toggled (silent "
                       << report.silentBlocks - silentBefore << ", static " << report.staticBlocks - staticBefore
                       << ")";
    EXPECT_EQ(report.brokenBlocks, 0);
    EXPECT_TRUE(report.lastWasStatic) << "the last switch was on";
}

TEST(NoiseSwitchRace, ModulesComeAndGoWhileTheMixerRenders)
{
    const std::vector<uint8_t> bytes = makeTestModule();
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread mixer([&] {
        std::vector<int16_t> block(2 * 256);
        while (!stop.load()) {
            engine.mix(block.data(), 256);
            blocks.fetch_add(1);
        }
    });
    for (int i = 0; i < 100; ++i) {
        FMUSIC_MODULE* module = engine.loadModule(bytes.data(), bytes.size());
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(engine.play(module));
        ASSERT_TRUE(engine.play(module));
        const int seen = blocks.load();
        while (i % 10 == 0 && blocks.load() < seen + 2) {
            std::this_thread::yield();
        }
        ASSERT_TRUE(engine.freeModule(module));
    }
    stop.store(true);
    mixer.join();
}

TEST(NoiseSwitchRace, TheIntroTogglesItsNoiseUnitOnALiveDevice)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<uint8_t> bytes = makeTestModule();
    FMUSIC_MODULE* module = openSound(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_NE(noiseUnit, nullptr);
    startMusic(module);
    for (int i = 0; i < toggles; ++i) {
        ASSERT_EQ(FSOUND_DSP_SetActive(noiseUnit, i % 2 == 0 ? 1 : 0), 1);
        if (i % 1000 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    closeSound(module);
}

}  // namespace
