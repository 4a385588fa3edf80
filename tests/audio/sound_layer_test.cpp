/*
 * Tests the intro's sound layer, a C interface of FSOUND_ and FMUSIC_ calls over SDL audio,
 * together with openSound, startMusic, closeSound and the noiseUnit they set up. Each test picks
 * SDL's audio driver through the environment. With a missing driver, the tests check that every
 * call fails softly and that the failure is reported once. SDL's dummy driver lets a live mixer
 * run, so a watcher unit can see what reaches the chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "audio/openmpt_sdl/sound_layer.h"
#include "tests/audio/test_module.h"
#include "tests/audio/wait_for.h"

namespace {

// The machine may have no sound card: tests pick SDL's driver themselves. "dummy"
// is a device that consumes blocks in real time and plays nothing.
void useAudioDriver(const char* name)
{
    // Overwrites any earlier value. The setting matters only to audio started after this call,
    // which is why each test calls this first.
    setenv("SDL_AUDIODRIVER", name, 1);
}

// Looks at every block the live mixer hands on, from its audio thread.
struct BlockWatch {
    std::atomic<int> blocksWithSound{0};
    std::atomic<int> blocksOfStatic{0};  // sound with no negative value: the noise
};

// Runs on the live mixer's audio thread, hence the atomic counters, and returns the buffer
// untouched so that watching changes nothing. A block counts as static when it has sound but no
// negative sample; the checks below rely on blocks of music always holding some negative sample.
void* FSOUND_API watchBlocks(void* /*original*/, void* buffer, int length, void* user)
{
    auto* watch = static_cast<BlockWatch*>(user);
    const int16_t* values = static_cast<const int16_t*>(buffer);
    bool sound = false;
    bool negative = false;
    for (int i = 0; i < 2 * length; ++i) {
        sound = sound || values[i] != 0;
        negative = negative || values[i] < 0;
    }
    if (sound) {
        watch->blocksWithSound.fetch_add(1);
        if (!negative) {
            watch->blocksOfStatic.fetch_add(1);
        }
    }
    return buffer;
}

TEST(SoundLayer, WithoutAnyDeviceEveryCallFailsSoftlyAndTheIntroRunsSilent)
{
    useAudioDriver("no-such-driver");
    const std::vector<uint8_t> bytes = makeTestModule();
    EXPECT_EQ(FSOUND_Init(soundMixRate, 64, 0), 0);

    FMUSIC_MODULE* module = openSound(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(noiseUnit, nullptr);
    // startMusic and the calls after it receive the null module and the null noise unit and must
    // do nothing harmful. SetActive reports 0 for the null unit either way.
    startMusic(module);
    EXPECT_EQ(FSOUND_DSP_SetActive(noiseUnit, 1), 0);
    EXPECT_EQ(FSOUND_DSP_SetActive(noiseUnit, 0), 0);
    EXPECT_NE(FSOUND_GetMixer(), FSOUND_MIXER_FLOAT32);
    closeSound(module);
    FSOUND_Close();
}

TEST(SoundLayer, ASilentStartSaysWhyOnceOnStandardError)
{
    // A driver that does not exist, and a real driver whose device does not.
    const struct {
        const char* driver;
        const char* device;
        const char* why;
    } cases[] = {
        {"no-such-driver", nullptr, "no audio driver could be started"},
        {"alsa", "no-such-device", "no audio device could be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        useAudioDriver(c.driver);
        if (c.device != nullptr) {
            setenv("AUDIODEV", c.device, 1);
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(FSOUND_Init(soundMixRate, 64, 0), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        // Cleared at once so that the device name does not carry over into later cases or tests.
        unsetenv("AUDIODEV");
        const std::string ours = "intro: no sound: " + std::string(c.why);
        const size_t at = said.find(ours);
        ASSERT_NE(at, std::string::npos) << said;
        // Searching again from just past the first match proves the message is written only once,
        // and its closing words must follow it.
        EXPECT_EQ(said.find("intro: no sound", at + 1), std::string::npos) << said;
        EXPECT_NE(said.find("going on without it\n", at), std::string::npos) << said;
    }
}

TEST(SoundLayer, TheIntroPlaysItsModuleAndSwitchesToStaticOnALiveDevice)
{
    useAudioDriver("dummy");
    const std::vector<uint8_t> bytes = makeTestModule();
    FMUSIC_MODULE* module = openSound(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_NE(module, nullptr);
    ASSERT_NE(noiseUnit, nullptr);
    EXPECT_GT(liveDeviceBufferFrames(), 0);
    EXPECT_LE(liveDeviceBufferFrames(), 1024);

    BlockWatch watch;
    // Priority noisePriority + 100 puts the watcher after the noise unit in the ascending chain,
    // so it also sees what the noise hands on.
    FSOUND_DSPUNIT* watcher = FSOUND_DSP_Create(watchBlocks, noisePriority + 100, &watch);
    ASSERT_EQ(FSOUND_DSP_SetActive(watcher, 1), 1);
    startMusic(module);
    EXPECT_TRUE(waitFor([&] { return watch.blocksWithSound.load() > 0; })) << "the module never reached the chain";
    EXPECT_EQ(watch.blocksOfStatic.load(), 0) << "the noise unit was created switched off";

    EXPECT_EQ(FSOUND_DSP_SetActive(noiseUnit, 1), 1);
    EXPECT_TRUE(waitFor([&] { return watch.blocksOfStatic.load() > 0; })) << "the noise never came after the music";
    closeSound(module);
}

TEST(SoundLayer, LoadingRefusesWhatIsNotAModuleInMemory)
{
    useAudioDriver("dummy");
    ASSERT_EQ(FSOUND_Init(soundMixRate, 64, 0), 1);
    const std::vector<uint8_t> bytes = makeTestModule();
    const char* data = reinterpret_cast<const char*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    const std::vector<char> garbage(4000, 'x');
    struct Case {
        const char* name;
        const char* data;
        int offset;
        int length;
        unsigned int mode;
    };
    const Case cases[] = {
        {"notFromMemory", data, 0, length, 0},
        {"nullData", nullptr, 0, length, FSOUND_LOADMEMORY},
        {"negativeOffset", data, -1, length, FSOUND_LOADMEMORY},
        {"zeroLength", data, 0, 0, FSOUND_LOADMEMORY},
        {"negativeLength", data, 0, -5, FSOUND_LOADMEMORY},
        {"notAModule", garbage.data(), 0, static_cast<int>(garbage.size()), FSOUND_LOADMEMORY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FMUSIC_LoadSongEx(c.data, c.offset, c.length, c.mode, nullptr, 0), nullptr) << c.name;
    }
    // The module, copied 7 bytes into a larger buffer, loads when given offset 7, so the offset is
    // actually applied and not only range-checked.
    std::vector<char> shifted(7 + bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), shifted.begin() + 7);
    FMUSIC_MODULE* atOffset = FMUSIC_LoadSongEx(shifted.data(), 7, length, FSOUND_LOADMEMORY, nullptr, 0);
    EXPECT_NE(atOffset, nullptr);
    FSOUND_Close();
}

TEST(SoundLayer, HandlesThatOutliveTheirSessionOrNeverWereAreHarmless)
{
    useAudioDriver("dummy");
    const std::vector<uint8_t> bytes = makeTestModule();
    FMUSIC_MODULE* module = openSound(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_NE(module, nullptr);
    startMusic(module);
    // The first free succeeds and the second finds the handle gone. Playing the freed handle
    // afterwards is refused too.
    EXPECT_EQ(FMUSIC_FreeSong(module), 1);
    EXPECT_EQ(FMUSIC_FreeSong(module), 0);
    EXPECT_EQ(FMUSIC_PlaySong(module), 0);
    EXPECT_EQ(FMUSIC_PlaySong(nullptr), 0);
    EXPECT_EQ(FSOUND_DSP_SetActive(nullptr, 1), 0);
    EXPECT_EQ(FSOUND_DSP_Create(nullptr, 0, nullptr), nullptr);
    FSOUND_Close();

    // After the library is closed: the intro's own shut-down again, and stale handles.
    EXPECT_EQ(FSOUND_DSP_SetActive(noiseUnit, 1), 0);
    EXPECT_EQ(FMUSIC_PlaySong(module), 0);
    // closeSound and FSOUND_Close run again after the library is already closed and must do
    // nothing harmful.
    closeSound(module);
    FSOUND_Close();
}

}  // namespace
