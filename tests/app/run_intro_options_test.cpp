/*
 * Drives runIntro through the fake platform with a command line and checks what it leaves behind.
 * For sizing options it checks the client size, caption style, doubleSize, topmost and presented
 * frame count. It checks that a null line and an empty line make the very same platform calls. For
 * help, version and refused options it checks the exit code, which of stdout and stderr got text,
 * and that nothing touched the platform or started. Each sizing case resets the fake and queues an
 * Esc, so the loop ends after one pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/run_intro.h"
#include "platform/display.h"
#include "platform/fake/fake_platform.h"

namespace {

// One row of the sizing table: the command line and the client width, height, caption flag and
// doubleSize the run must leave. In the table, --double and --scale 2 expect doubleSize 1, while
// scales 3 and 8 expect 0.
struct CommandLineCase {
    const char* line;
    int32_t clientWidth, clientHeight;
    bool caption;
    int32_t doubleSize;
};

// The window each setting asks for, on the fake's 1024x768 screen, run to Esc.
TEST(RunIntro, CommandLineSizesTheWindow)
{
    const CommandLineCase cases[] = {
        {"", 320, 240, true, 0},
        {"--double", 640, 480, true, 1},
        {"--scale 2", 640, 480, true, 1},
        {"--scale 3", 960, 720, true, 0},
        {"--scale 8", 2560, 1920, true, 0},
        {"--fullscreen", 320, 240, false, 0},
        {"--fullscreen --scale 3", 960, 720, false, 0},
    };
    for (const CommandLineCase& c : cases) {
        resetFakePlatform();
        fakePlatform.modeDepths = {32};
        fakePlatform.pending.push_back({nullptr, messageKeyDown, virtualKeyEscape, 0});
        // Copied into a std::string so that line.data() gives a writable char* that lives through
        // the call.
        std::string line = c.line;
        // 42 is the fake's start result, so reaching it means the run went on past Esc to the
        // launch.
        EXPECT_EQ(runIntro(nullptr, nullptr, line.data(), 0), 42) << c.line;
        EXPECT_EQ(clientRect.right, c.clientWidth) << c.line;
        EXPECT_EQ(clientRect.bottom, c.clientHeight) << c.line;
        // Fullscreen runs keep the requested client size but must drop the caption style.
        EXPECT_EQ((fakePlatform.windowStyle & windowStyleCaption) != 0, c.caption) << c.line;
        EXPECT_EQ(doubleSize, c.doubleSize) << c.line;
        EXPECT_EQ(topmost, 1) << c.line;
        EXPECT_EQ(fakePlatform.presented, 1) << c.line;
    }
}

// No options, as the Windows entry hands them (an empty line) or as a test does (none):
// the very same steps.
TEST(RunIntro, NoOptionsRunTheSameSteps)
{
    resetFakePlatform();
    fakePlatform.pending.push_back({nullptr, messageKeyDown, virtualKeyEscape, 0});
    runIntro(nullptr, nullptr, nullptr, 0);
    // Copied out before the second reset, so the two runs' call lists can be compared.
    const std::vector<std::string> withoutLine = fakePlatform.calls;
    resetFakePlatform();
    fakePlatform.pending.push_back({nullptr, messageKeyDown, virtualKeyEscape, 0});
    char empty[] = "";
    runIntro(nullptr, nullptr, empty, 0);
    EXPECT_EQ(fakePlatform.calls, withoutLine);
    EXPECT_EQ(fakePlatform.surfaceWidth, 320);
    EXPECT_EQ(fullscreen, 0);
}

// Help, version and refused options end before any window and start nothing.
TEST(RunIntro, OptionsThatEndTheRunOpenNoWindow)
{
    const struct {
        const char* line;
        int exitCode;
    } cases[] = {{"--help", 0}, {"--version", 0}, {"--scale 9", 2}, {"--bogus", 2}};
    for (const auto& c : cases) {
        resetFakePlatform();
        std::string line = c.line;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Help and version end with 0; a scale of 9 and an unknown option are refused with 2.
        EXPECT_EQ(runIntro(nullptr, nullptr, line.data(), 0), c.exitCode) << c.line;
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // A successful end writes only to stdout and a refusal only to stderr.
        EXPECT_EQ(out.empty(), c.exitCode != 0) << c.line;
        EXPECT_EQ(err.empty(), c.exitCode == 0) << c.line;
        // No platform call at all, so not even a window was created before the run ended.
        EXPECT_TRUE(fakePlatform.calls.empty()) << c.line;
        EXPECT_TRUE(fakePlatform.started.empty()) << c.line;
    }
}

}  // namespace
