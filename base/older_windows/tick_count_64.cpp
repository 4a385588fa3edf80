// The thread library of the C++ runtime (winpthreads, built by Debian for Windows 10's
// API) times its waits with GetTickCount64, which Windows has only from Vista on, and
// an import the system lacks stops the program before it runs. Its import slot is
// defined here instead, so the linker never takes kernel32's: it points at a function
// that calls GetTickCount64 where the system has it and otherwise counts on the
// performance counter, which XP has. The thread library only takes differences, so
// a count from another start than the system's boot serves as well.

#include "base/older_windows/tick_count_64.h"

#include "base/older_windows/system_call.h"

#include <windows.h>

#include <atomic>

namespace {

using TickCount64Call = ULONGLONG(WINAPI*)();

ULONGLONG WINAPI tickCountFromPerformanceCounter()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER count;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return GetTickCount();
    QueryPerformanceCounter(&count);
    return millisecondsFromCounter(count.QuadPart, frequency.QuadPart);
}

// Looked up on first use, not through a function's static: its guard would take the
// thread library's locks, which may be waiting on this very call. Two threads that
// race here find the same function.
std::atomic<TickCount64Call> resolved{nullptr};

ULONGLONG WINAPI tickCount64()
{
    TickCount64Call call = resolved.load(std::memory_order_acquire);
    if (call == nullptr) {
        call = systemCallOr(L"kernel32.dll", "GetTickCount64", &tickCountFromPerformanceCounter);
        resolved.store(call, std::memory_order_release);
    }
    return call();
}

}  // namespace

// The slot's name as the import library spells it (stdcall-decorated on 32-bit x86).
#if defined(_WIN64)
#define TICK_COUNT_64_SLOT "__imp_GetTickCount64"
#else
#define TICK_COUNT_64_SLOT "__imp__GetTickCount64@0"
#endif
extern "C" {
extern TickCount64Call const importedTickCount64 __asm__(TICK_COUNT_64_SLOT);
TickCount64Call const importedTickCount64 = tickCount64;
}

uint64_t millisecondsFromCounter(int64_t count, int64_t frequency)
{
    const uint64_t ticks = static_cast<uint64_t>(count);
    const uint64_t rate = static_cast<uint64_t>(frequency);
    return ticks / rate * 1000 + ticks % rate * 1000 / rate;
}
