#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "app/run/run_intro.h"
#include "assets/embedded.h"
#include "audio/fake/fake_sound_library.h"
#include "audio/music.h"
#include "platform/display.h"
#include "platform/fake/fake_platform.h"

// Allocations made on the thread that runs the intro; the sound mixer's thread is
// not counted.
namespace {
thread_local long allocations = 0;
}

// These replace the global pair, so free() does match the operator new above; GCC,
// seeing both after inlining, would warn that it does not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

long indexOf(const std::string& call)
{
    const auto& calls = fakePlatform.calls;
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

long allocationsOfLastRun = 0;

// Runs the intro with `passes - 1` harmless messages queued before Esc.
int runWithPasses(int passes)
{
    resetFakePlatform();
    resetFakeSound();
    for (int i = 1; i < passes; ++i)
        fakePlatform.pending.push_back({nullptr, messageKeyDown, 'A', 0});
    fakePlatform.pending.push_back({nullptr, messageKeyDown, virtualKeyEscape, 0});
    const long before = allocations;
    const int exitCode = runIntro(nullptr, nullptr, nullptr, 0);
    allocationsOfLastRun = allocations - before;
    return exitCode;
}

TEST(RunIntro, QuitInAPassStillPresentsItsFrameThenShutsDownAndLaunches)
{
    EXPECT_EQ(runWithPasses(3), 42);  // the fake's start result
    EXPECT_EQ(fakePlatform.presented, 3);
    EXPECT_EQ(topmost, 1);
    EXPECT_LT(indexOf("releaseDirectDraw"), indexOf("destroyWindow"));
    EXPECT_LT(indexOf("destroyWindow"), indexOf("findExecutable"));
    EXPECT_EQ(fakePlatform.started, std::vector<std::string>{"java demoplayer"});
}

TEST(RunIntro, SoundIsOpenedStartedAndClosedWithTheIntrosArguments)
{
    resetFakeSound();
    resetFakePlatform();
    // Ten seconds a read: the second pass is in the main part, which switches the noise.
    fakePlatform.counterFrequency = 1000;
    fakePlatform.counterStep = 10000;
    fakePlatform.pending = {{nullptr, messageKeyDown, 'A', 0}, {nullptr, messageKeyDown, virtualKeyEscape, 0}};
    runIntro(nullptr, nullptr, nullptr, 0);
    // The whole embedded module, whatever its generator made of it.
    const EmbeddedFile module = embeddedFile(EmbeddedName::module);
    const std::vector<std::string> expected = {
        "FSOUND_Init(44100, 64, 0)",
        "FMUSIC_LoadSongEx(data, 0, " + std::to_string(module.length) + ", 0x8000, null, 0)",
        "FSOUND_DSP_Create(callback, 300, null)",
        "FMUSIC_PlaySong(module)",
        "FMUSIC_FreeSong(module)",
        "FSOUND_Close()",
    };
    EXPECT_EQ(fakeSound.calls, expected);
    EXPECT_EQ(fakeSound.songData, reinterpret_cast<const char*>(module.data));
    EXPECT_EQ(fakeSound.dspCallback, &noiseDsp);
    EXPECT_GT(fakeSound.switchedOff, 0);
    EXPECT_EQ(fakeSound.switchedOn + fakeSound.switchedOther, 0);
    // The sound is closed before the window goes and the demo starts.
    EXPECT_LT(indexOf("releaseDirectDraw"), indexOf("findExecutable"));
}

TEST(RunIntro, QuitBeforeTheLoopDrawsNothingButStillLaunches)
{
    resetFakePlatform();
    fakePlatform.sentWhileCreating = {messageClose};
    fakePlatform.startResult = 2;
    fakePlatform.boxResults = {1};
    EXPECT_EQ(runIntro(nullptr, nullptr, nullptr, 0), 1);  // the error box's answer
    EXPECT_EQ(fakePlatform.presented, 0);
    EXPECT_EQ(fakePlatform.boxes.size(), 1u);
}

TEST(RunIntro, NoDisplayEndsWithOneAndStartsNothing)
{
    resetFakePlatform();
    resetFakeSound();
    fakePlatform.windowFails = true;
    EXPECT_EQ(runIntro(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_TRUE(fakeSound.calls.empty());
    ASSERT_EQ(fakePlatform.failures.size(), 1u);  // told once, where the user can see it
    EXPECT_NE(fakePlatform.failures[0].find("fake display refused"), std::string::npos);
    EXPECT_TRUE(fakePlatform.started.empty());
    EXPECT_TRUE(fakePlatform.boxes.empty());
}

TEST(RunIntro, NothingToDrawOnEndsWithOneAndStartsNothing)
{
    resetFakePlatform();
    fakePlatform.refusedSurfaceCall = "createOffscreenSurface";
    fakePlatform.pending.push_back({nullptr, messageKeyDown, virtualKeyEscape, 0});  // ends a loop run by mistake
    EXPECT_EQ(runIntro(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(fakePlatform.presented, 0);
    EXPECT_FALSE(fakePlatform.windowAlive);
    EXPECT_TRUE(fakePlatform.started.empty());
}

// The intro's window is topmost, or holds the screen: a box opened while it is still
// there may stay hidden behind it.
TEST(RunIntro, FailureIsToldAfterTheWindowIsGone)
{
    const char* const refusals[] = {"createPrimarySurface", "createOffscreenSurface"};
    for (const char* refused : refusals) {
        resetFakePlatform();
        resetFakeSound();
        fakePlatform.refusedSurfaceCall = refused;
        EXPECT_EQ(runIntro(nullptr, nullptr, nullptr, 0), 1) << refused;
        ASSERT_EQ(fakePlatform.failures.size(), 1u) << refused;
        EXPECT_LT(indexOf("releaseDirectDraw"), indexOf("reportFailure")) << refused;
        EXPECT_LT(indexOf("destroyWindow"), indexOf("reportFailure")) << refused;
    }
}

TEST(RunIntro, PassesAllocateNothing)
{
    runWithPasses(2);  // first-use allocations of the libraries happen here
    runWithPasses(2);
    const long fewPasses = allocationsOfLastRun;
    runWithPasses(40);
    EXPECT_EQ(fakePlatform.presented, 40);
    EXPECT_EQ(allocationsOfLastRun, fewPasses);
}

}  // namespace
