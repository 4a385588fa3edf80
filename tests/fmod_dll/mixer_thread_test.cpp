#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "audio/fmod_dll/mixer_thread.h"
#include "audio/openmpt/sound_engine.h"
#include "tests/audio/test_module.h"
#include "tests/audio/wait_for.h"

namespace {

using namespace std::chrono_literals;

// A device that takes blocks as fast as they come and goes away after a while:
// either a write fails (unplugged mid-write) or it stops handing blocks back.
struct FailingSink final : BlockSink {
    enum class Failure { none, submitFails, neverReturnsABlock };
    FailingSink(Failure failure, int blocksBeforeFailure, std::atomic<int>& taken)
        : failure(failure), blocksBeforeFailure(blocksBeforeFailure), taken(taken)
    {
    }

    int16_t* nextBlock(const std::atomic<bool>& stop) override
    {
        if (stop.load() || (failure == Failure::neverReturnsABlock && taken.load() == blocksBeforeFailure)) {
            return nullptr;
        }
        std::this_thread::sleep_for(1ms);
        return block.data();
    }

    bool submit() override
    {
        if (failure == Failure::submitFails && taken.load() == blocksBeforeFailure) {
            return false;
        }
        taken.fetch_add(1);
        return true;
    }

    Failure failure;
    int blocksBeforeFailure;
    std::atomic<int>& taken;
    std::vector<int16_t> block = std::vector<int16_t>(mixBlockFrames * 2);
};

// What a StuckSink waits on, shared with the test so that it outlives the sink: whether
// the mixer is waiting for a block, and the wake-up.
struct DeviceGate {
    std::mutex mutex;
    std::condition_variable woken;
    std::atomic<bool> waiting{false};
    void wake()
    {
        std::lock_guard lock(mutex);
        woken.notify_all();
    }
};

// A device that keeps its blocks until the mixer is told to stop.
struct StuckSink final : BlockSink {
    explicit StuckSink(std::shared_ptr<DeviceGate> gate) : gate(std::move(gate)) {}
    int16_t* nextBlock(const std::atomic<bool>& stop) override
    {
        std::unique_lock lock(gate->mutex);
        gate->waiting.store(true);
        gate->woken.wait(lock, [&] { return stop.load(); });
        return nullptr;
    }
    bool submit() override { return true; }
    void wake() override { gate->wake(); }
    std::shared_ptr<DeviceGate> gate;
};

void* FSOUND_API handOn(void* /*original*/, void* buffer, int /*length*/, void* /*user*/)
{
    return buffer;
}

struct LostDeviceCase {
    const char* name;
    FailingSink::Failure failure;
};

void PrintTo(const LostDeviceCase& lost, std::ostream* out)
{
    *out << lost.name;
}

class MixerThreadLosingItsDevice : public testing::TestWithParam<LostDeviceCase> {};

TEST_P(MixerThreadLosingItsDevice, StopsMixingWhileTheCallsGoOnWorking)
{
    SoundEngine engine(44100, FSOUND_MIXER_INT16);
    const std::vector<uint8_t> bytes = makeTestModule();
    FMUSIC_MODULE* module = engine.loadModule(bytes.data(), bytes.size());
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(engine.play(module));
    std::atomic<int> taken{0};
    MixerThread mixer(engine, std::make_unique<FailingSink>(GetParam().failure, 5, taken));

    ASSERT_TRUE(waitFor([&] { return !mixer.running(); }));
    EXPECT_EQ(taken.load(), 5);
    // The program does not notice: its calls are answered as before.
    EXPECT_TRUE(engine.play(module));
    FSOUND_DSPUNIT* unit = engine.createUnit(handOn, 300, nullptr);
    EXPECT_TRUE(engine.setActive(unit, true));
    EXPECT_TRUE(engine.freeModule(module));
    const MixerStats stats = mixer.stop();
    EXPECT_GE(stats.blocks, 5);
    EXPECT_LE(stats.blocks, 6);
}

INSTANTIATE_TEST_SUITE_P(, MixerThreadLosingItsDevice,
                         testing::Values(LostDeviceCase{"WriteFails", FailingSink::Failure::submitFails},
                                         LostDeviceCase{"BlocksNeverComeBack",
                                                        FailingSink::Failure::neverReturnsABlock}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixerThread, StopWakesAMixerWaitingForItsDevice)
{
    SoundEngine engine(44100, FSOUND_MIXER_INT16);
    const auto gate = std::make_shared<DeviceGate>();
    MixerThread mixer(engine, std::make_unique<StuckSink>(gate));
    ASSERT_TRUE(waitFor([&] { return gate->waiting.load(); })) << "the mixer never asked its device for a block";
    EXPECT_TRUE(mixer.running());
    // Stopped from another thread, so that a stop that leaves the mixer waiting fails
    // the test instead of hanging it; the gate is then opened by hand.
    auto stopping = std::async(std::launch::async, [&] { return mixer.stop(); });
    const bool woken = stopping.wait_for(10s) == std::future_status::ready;
    EXPECT_TRUE(woken) << "stop() left the mixer waiting for its device";
    if (!woken) {
        gate->wake();
    }
    const MixerStats stats = stopping.get();
    EXPECT_FALSE(mixer.running());
    EXPECT_EQ(stats.blocks, 0);
}

TEST(MixerThread, CountsTheBlocksItHandedOn)
{
    SoundEngine engine(44100, FSOUND_MIXER_INT16);
    std::atomic<int> taken{0};
    MixerThread mixer(engine, std::make_unique<FailingSink>(FailingSink::Failure::none, 0, taken));
    ASSERT_TRUE(waitFor([&] { return taken.load() >= 10; }));
    const MixerStats stats = mixer.stop();
    EXPECT_EQ(stats.blocks, taken.load());
    EXPECT_GT(stats.wallNanoseconds, 0);
    EXPECT_GE(stats.cpuNanoseconds, 0);
}

}  // namespace
