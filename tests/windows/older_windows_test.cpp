// What stands in for calls XP lacks: the tick count from the performance counter, and
// the quiet library load on the error modes.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "base/older_windows/quiet_library_load.h"
#include "base/older_windows/tick_count_64.h"

namespace {

struct CounterCase {
    int64_t count;
    int64_t frequency;
    uint64_t milliseconds;
};

// XP's ACPI timer runs at 3.579545 MHz; Windows 10's counter at 10 MHz; some XP
// machines count the processor's clock, where count * 1000 overflows after weeks.
const CounterCase counterCases[] = {
    {0, 3579545, 0},
    {3579544, 3579545, 999},
    {3579545, 3579545, 1000},
    {int64_t{10'000'000} * 86400 * 365, 10'000'000, uint64_t{86'400'000} * 365},
    {int64_t{1} << 62, 3'000'000'000, 1'537'228'672'809},
    {INT64_MAX, 1000, static_cast<uint64_t>(INT64_MAX)},
};

TEST(TickCount64, MillisecondsFromCounterDoNotOverflow)
{
    for (const CounterCase& c : counterCases) {
        EXPECT_EQ(millisecondsFromCounter(c.count, c.frequency), c.milliseconds)
            << c.count << " ticks at " << c.frequency << " Hz";
    }
}

using ErrorModesAtLoadCall = void (*)(UINT* processMode, DWORD* threadMode);

// During the load the system's box about a missing or broken DLL is off
// (SEM_FAILCRITICALERRORS), as error_mode_probe.dll's DllMain sees it: in the thread's
// error mode alone where SetThreadErrorMode is given, in the process's otherwise.
// Afterwards both modes are as they were; a library that is not there gives null.
TEST(QuietLibraryLoad, QuietDuringTheLoadAndAsBeforeAfterIt)
{
    const SetThreadErrorModeCall ways[] = {systemSetThreadErrorMode(), nullptr};
    ASSERT_NE(ways[0], nullptr) << "the system under test has SetThreadErrorMode";
    const UINT processMode = SEM_NOGPFAULTERRORBOX;
    const UINT processModeBefore = SetErrorMode(processMode);
    for (SetThreadErrorModeCall way : ways) {
        SCOPED_TRACE(way != nullptr ? "thread's error mode" : "process's error mode (XP)");
        const DWORD threadMode = GetThreadErrorMode();
        EXPECT_EQ(loadLibraryQuietly(L"no-such-library-here.dll", way), nullptr);
        EXPECT_EQ(GetErrorMode(), processMode);
        EXPECT_EQ(GetThreadErrorMode(), threadMode);

        HMODULE probe = loadLibraryQuietly(L"error_mode_probe.dll", way);
        ASSERT_NE(probe, nullptr);
        auto modesAtLoad =
            reinterpret_cast<ErrorModesAtLoadCall>(reinterpret_cast<void*>(GetProcAddress(probe, "errorModesAtLoad")));
        ASSERT_NE(modesAtLoad, nullptr);
        UINT processModeAtLoad = 0;
        DWORD threadModeAtLoad = 0;
        modesAtLoad(&processModeAtLoad, &threadModeAtLoad);
        FreeLibrary(probe);
        ASSERT_EQ(GetModuleHandleW(L"error_mode_probe.dll"), nullptr) << "unloaded: the next load runs DllMain";
        if (way != nullptr) {
            EXPECT_NE(threadModeAtLoad & SEM_FAILCRITICALERRORS, 0u) << "thread's mode at load " << threadModeAtLoad;
            EXPECT_EQ(processModeAtLoad, processMode);
        } else {
            EXPECT_NE(processModeAtLoad & SEM_FAILCRITICALERRORS, 0u) << "process's mode at load " << processModeAtLoad;
        }
        EXPECT_EQ(GetErrorMode(), processMode);
        EXPECT_EQ(GetThreadErrorMode(), threadMode);
    }
    SetErrorMode(processModeBefore);
}

}  // namespace
