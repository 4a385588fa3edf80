// fmod.dll on its own, in its WAV-file mode: the calls as a program makes them,
// checked against what ends up in the file.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/sound_library.h"
#include "tests/audio/test_module.h"
#include "tests/audio/wait_for.h"

namespace {

constexpr int blockFrames = 1024;
constexpr signed char mixerFloat32 = 5;

std::vector<int16_t> readWavSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        samples.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8));
    }
    return samples;
}

// Counts the blocks: runs last in every block.
struct BlockClock {
    std::atomic<int> blocks{0};
    std::atomic<int> firstSeenAt{-1};
    std::atomic<int> lastSeenAt{-1};
};

void* FSOUND_API countBlock(void* /*original*/, void* buffer, int /*length*/, void* user)
{
    static_cast<BlockClock*>(user)->blocks.fetch_add(1);
    return buffer;
}

// Every test plays into a WAV file of its own; the DLL reads the variable at FSOUND_Init.
class FmodDll : public testing::Test {
protected:
    void SetUp() override
    {
        wavPath = testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
        useWav(wavPath);
        module = makeTestModule();
    }

    void TearDown() override
    {
        FSOUND_Close();
        std::remove(wavPath.c_str());
    }

    static void useWav(const std::string& path) { _putenv_s("INTRO_FMOD_WAV", path.c_str()); }

    FMUSIC_MODULE* loadTestModule()
    {
        return FMUSIC_LoadSongEx(reinterpret_cast<const char*>(module.data()), 0, static_cast<int>(module.size()),
                                 FSOUND_LOADMEMORY, nullptr, 0);
    }

    // The tests wait for blocks mixed rather than for time passed: the mixer's
    // thread may be late on a loaded machine. The clock is the fixture's, so that
    // it outlives the library even when a test stops early.
    void countBlocks()
    {
        FSOUND_DSPUNIT* counter = FSOUND_DSP_Create(countBlock, 400, &clock);
        ASSERT_NE(counter, nullptr);
        ASSERT_EQ(FSOUND_DSP_SetActive(counter, 1), 1);
    }

    bool mixedAtLeast(int blocks)
    {
        return waitFor([&] { return clock.blocks.load() >= blocks; });
    }

    std::vector<int16_t> closeAndRead()
    {
        FSOUND_Close();
        return readWavSamples(wavPath);
    }

    std::string wavPath;
    std::vector<uint8_t> module;
    BlockClock clock;
};

bool anySound(const std::vector<int16_t>& samples)
{
    for (int16_t s : samples) {
        if (s != 0) {
            return true;
        }
    }
    return false;
}

TEST_F(FmodDll, PlaysAModuleLoadedFromMemory)
{
    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    FMUSIC_MODULE* song = loadTestModule();
    ASSERT_NE(song, nullptr);
    countBlocks();
    EXPECT_EQ(FMUSIC_PlaySong(song), 1);
    ASSERT_TRUE(mixedAtLeast(10));
    EXPECT_EQ(FMUSIC_FreeSong(song), 1);
    const std::vector<int16_t> samples = closeAndRead();
    EXPECT_GE(samples.size(), 2u * blockFrames * 10);
    EXPECT_EQ(samples.size() % (2 * blockFrames), 0u);
    EXPECT_TRUE(anySound(samples));
}

// What a DSP unit saw, call by call, and a mark it leaves in each block so the
// block can be found in the file: frame 0 becomes (markTag, call number).
constexpr int16_t markTag = -12345;
constexpr int blocksKept = 64;

struct Recorder {
    std::atomic<int> calls{0};
    DWORD threads[blocksKept] = {};
    void* originals[blocksKept] = {};
    void* buffers[blocksKept] = {};
    int lengths[blocksKept] = {};
    signed char mixers[blocksKept] = {};
    int16_t seen[blocksKept][2 * blockFrames] = {};
};

void* FSOUND_API recordAndMark(void* original, void* buffer, int length, void* user)
{
    auto* recorder = static_cast<Recorder*>(user);
    const int call = recorder->calls.load();
    if (call < blocksKept) {
        recorder->threads[call] = GetCurrentThreadId();
        recorder->originals[call] = original;
        recorder->buffers[call] = buffer;
        recorder->lengths[call] = length;
        recorder->mixers[call] = FSOUND_GetMixer();
        if (length == blockFrames && recorder->mixers[call] != mixerFloat32) {
            std::memcpy(recorder->seen[call], buffer, sizeof recorder->seen[call]);
        }
    }
    auto* samples = static_cast<int16_t*>(buffer);
    samples[0] = markTag;
    samples[1] = static_cast<int16_t>(call);
    recorder->calls.store(call + 1);
    return buffer;
}

TEST_F(FmodDll, ADspUnitReceivesEveryBlockOnTheLibrarysOwnThreadAndIsHeard)
{
    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    FMUSIC_MODULE* song = loadTestModule();
    auto recorder = std::make_unique<Recorder>();
    FSOUND_DSPUNIT* unit = FSOUND_DSP_Create(recordAndMark, 300, recorder.get());
    ASSERT_NE(unit, nullptr);
    countBlocks();
    ASSERT_EQ(FMUSIC_PlaySong(song), 1);
    // Checks that nothing happens: blocks are mixed, and none reaches the unit.
    EXPECT_TRUE(mixedAtLeast(4));
    EXPECT_EQ(recorder->calls.load(), 0) << "created switched off";
    EXPECT_EQ(FSOUND_DSP_SetActive(unit, 1), 1);
    // No stop before the library has closed: the unit still writes into the recorder.
    EXPECT_TRUE(waitFor([&] { return recorder->calls.load() >= 16; }));
    FMUSIC_FreeSong(song);
    const std::vector<int16_t> samples = closeAndRead();

    const int calls = recorder->calls.load();
    ASSERT_GE(calls, 8);
    ASSERT_LE(calls, blocksKept);
    // The unit's blocks are the file's last `calls` blocks, in order, none missed.
    const size_t blocks = samples.size() / (2 * blockFrames);
    ASSERT_GE(blocks, static_cast<size_t>(calls));
    const size_t firstMarked = blocks - static_cast<size_t>(calls);
    if (firstMarked > 0) {
        EXPECT_NE(samples[(firstMarked - 1) * 2 * blockFrames], markTag);
    }
    for (int call = 0; call < calls; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        const int16_t* heard = &samples[(firstMarked + static_cast<size_t>(call)) * 2 * blockFrames];
        EXPECT_EQ(heard[0], markTag);
        EXPECT_EQ(heard[1], call);
        EXPECT_NE(recorder->threads[call], GetCurrentThreadId());
        EXPECT_EQ(recorder->threads[call], recorder->threads[0]);
        EXPECT_EQ(recorder->lengths[call], blockFrames);
        // The first unit of the chain is handed the library's own mix buffer.
        EXPECT_EQ(recorder->buffers[call], recorder->originals[call]);
        // The mixer type tells how the buffer's values are stored: as the library
        // answers (16-bit), what the unit read is exactly what is heard.
        ASSERT_NE(recorder->mixers[call], mixerFloat32);
        EXPECT_TRUE(std::equal(heard + 2, heard + 2 * blockFrames, recorder->seen[call] + 2));
    }
    // The song was playing while the unit ran: it was handed the music, not just silence.
    const int16_t* playing = recorder->seen[calls / 2];
    EXPECT_TRUE(anySound(std::vector<int16_t>(playing + 2, playing + 2 * blockFrames)));
}

void* FSOUND_API noteBlock(void* /*original*/, void* buffer, int /*length*/, void* user)
{
    auto* clock = static_cast<BlockClock*>(user);
    const int now = clock->blocks.load();
    int unset = -1;
    clock->firstSeenAt.compare_exchange_strong(unset, now);
    clock->lastSeenAt.store(now);
    return buffer;
}

TEST_F(FmodDll, SetActiveTakesEffectWithinOneBlockAndRepeatingItIsHarmless)
{
    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    FSOUND_DSPUNIT* switched = FSOUND_DSP_Create(noteBlock, 300, &clock);
    countBlocks();
    ASSERT_TRUE(mixedAtLeast(4));

    EXPECT_EQ(FSOUND_DSP_SetActive(switched, 1), 1);
    const int onAt = clock.blocks.load();
    EXPECT_EQ(FSOUND_DSP_SetActive(switched, 1), 1);
    ASSERT_TRUE(mixedAtLeast(onAt + 6));
    EXPECT_EQ(FSOUND_DSP_SetActive(switched, 0), 1);
    const int offAt = clock.blocks.load();
    EXPECT_EQ(FSOUND_DSP_SetActive(switched, 0), 1);
    // The blocks after the switch are where a unit left on would show.
    ASSERT_TRUE(mixedAtLeast(offAt + 6));
    FSOUND_Close();

    // The block being mixed at the switch may still have its old state; the next has the new.
    EXPECT_GE(clock.firstSeenAt.load(), onAt - 1);
    EXPECT_LE(clock.firstSeenAt.load(), onAt + 1);
    EXPECT_LE(clock.lastSeenAt.load(), offAt);
    EXPECT_GE(clock.lastSeenAt.load(), offAt - 2);
    EXPECT_GT(clock.blocks.load(), offAt + 3);
}

TEST_F(FmodDll, ClosingWithASongStillPlayingIsSafeAndTheLibraryOpensAgain)
{
    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    FMUSIC_MODULE* song = loadTestModule();
    countBlocks();
    ASSERT_EQ(FMUSIC_PlaySong(song), 1);
    ASSERT_TRUE(mixedAtLeast(2));
    FSOUND_Close();

    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    FMUSIC_MODULE* again = loadTestModule();
    ASSERT_NE(again, nullptr);
    const int mixedBefore = clock.blocks.load();
    countBlocks();
    EXPECT_EQ(FMUSIC_PlaySong(again), 1);
    ASSERT_TRUE(mixedAtLeast(mixedBefore + 4));
    EXPECT_TRUE(anySound(closeAndRead()));
}

TEST_F(FmodDll, AModuleThatFailsToLoadLeavesSilenceAndHarmlessCalls)
{
    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    const std::vector<char> notAModule(4096, 'x');
    FMUSIC_MODULE* song =
        FMUSIC_LoadSongEx(notAModule.data(), 0, static_cast<int>(notAModule.size()), FSOUND_LOADMEMORY, nullptr, 0);
    EXPECT_EQ(song, nullptr);
    countBlocks();
    EXPECT_EQ(FMUSIC_PlaySong(song), 0);
    ASSERT_TRUE(mixedAtLeast(4));
    EXPECT_EQ(FMUSIC_FreeSong(song), 0);
    const std::vector<int16_t> samples = closeAndRead();
    EXPECT_FALSE(samples.empty());
    EXPECT_FALSE(anySound(samples));
}

void* FSOUND_API passOn(void* /*original*/, void* buffer, int /*length*/, void* /*user*/)
{
    return buffer;
}

TEST_F(FmodDll, EveryCallWithANullForeignOrStaleHandleIsHarmless)
{
    int foreign[16] = {};
    auto* foreignSong = reinterpret_cast<FMUSIC_MODULE*>(foreign);
    auto* foreignUnit = reinterpret_cast<FSOUND_DSPUNIT*>(foreign);
    const auto* bytes = reinterpret_cast<const char*>(module.data());
    const int length = static_cast<int>(module.size());

    // Before the library is open.
    EXPECT_EQ(FMUSIC_LoadSongEx(bytes, 0, length, FSOUND_LOADMEMORY, nullptr, 0), nullptr);
    EXPECT_EQ(FSOUND_DSP_Create(passOn, 300, nullptr), nullptr);
    EXPECT_EQ(FMUSIC_PlaySong(foreignSong), 0);
    EXPECT_EQ(FSOUND_DSP_SetActive(foreignUnit, 1), 0);
    EXPECT_NE(FSOUND_GetMixer(), mixerFloat32);
    FSOUND_Close();

    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    EXPECT_EQ(FSOUND_Init(44100, 64, 0), 1) << "a second FSOUND_Init keeps the open library";
    EXPECT_EQ(FMUSIC_LoadSongEx(nullptr, 0, length, FSOUND_LOADMEMORY, nullptr, 0), nullptr);
    EXPECT_EQ(FMUSIC_LoadSongEx(bytes, 0, 0, FSOUND_LOADMEMORY, nullptr, 0), nullptr);
    EXPECT_EQ(FMUSIC_LoadSongEx(bytes, 0, -5, FSOUND_LOADMEMORY, nullptr, 0), nullptr);
    EXPECT_EQ(FMUSIC_LoadSongEx(bytes, -1, length, FSOUND_LOADMEMORY, nullptr, 0), nullptr);
    EXPECT_EQ(FMUSIC_LoadSongEx("module.xm", 0, 0, 0, nullptr, 0), nullptr) << "files are not offered";
    EXPECT_EQ(FSOUND_DSP_Create(nullptr, 300, nullptr), nullptr);
    for (FMUSIC_MODULE* song : {static_cast<FMUSIC_MODULE*>(nullptr), foreignSong}) {
        EXPECT_EQ(FMUSIC_PlaySong(song), 0);
        EXPECT_EQ(FMUSIC_FreeSong(song), 0);
    }
    for (FSOUND_DSPUNIT* unit : {static_cast<FSOUND_DSPUNIT*>(nullptr), foreignUnit}) {
        EXPECT_EQ(FSOUND_DSP_SetActive(unit, 1), 0);
    }

    FMUSIC_MODULE* freed = loadTestModule();
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(FMUSIC_PlaySong(freed), 1);
    EXPECT_EQ(FMUSIC_FreeSong(freed), 1);
    EXPECT_EQ(FMUSIC_PlaySong(freed), 0);
    EXPECT_EQ(FMUSIC_FreeSong(freed), 0);
    FMUSIC_MODULE* kept = loadTestModule();
    FSOUND_DSPUNIT* unit = FSOUND_DSP_Create(passOn, 300, nullptr);
    FSOUND_Close();

    // After the library has closed, its old handles are nobody's.
    EXPECT_EQ(FMUSIC_PlaySong(kept), 0);
    EXPECT_EQ(FMUSIC_FreeSong(kept), 0);
    EXPECT_EQ(FSOUND_DSP_SetActive(unit, 1), 0);
    EXPECT_NE(FSOUND_GetMixer(), mixerFloat32);
    FSOUND_Close();
}

TEST_F(FmodDll, AWavPathThatCannotBeWrittenFailsInitWithALineOnStandardError)
{
    useWav(testing::TempDir() + "no-such-folder\\intro.wav");
    testing::internal::CaptureStderr();
    EXPECT_EQ(FSOUND_Init(44100, 64, 0), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no-such-folder"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
    EXPECT_EQ(loadTestModule(), nullptr);
    EXPECT_EQ(FSOUND_DSP_Create(passOn, 300, nullptr), nullptr);
    EXPECT_EQ(FMUSIC_PlaySong(nullptr), 0);
}

}  // namespace
