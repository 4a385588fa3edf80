/*
 * Reads the loop figures on Windows: CPU time is kernel plus user time from GetThreadTimes and
 * GetProcessTimes, wall time comes from the performance counter, and memory is the working set
 * that GetProcessMemoryInfo reports.
 */
#include <windows.h>
#include <psapi.h>

#include "bench/loop_figures/process_figures.h"

namespace {

double seconds(const FILETIME& time)
{
    ULARGE_INTEGER units;
    units.LowPart = time.dwLowDateTime;
    units.HighPart = time.dwHighDateTime;
    // 10,000,000 units make one second.
    return static_cast<double>(units.QuadPart) * 1e-7;  // 100-nanosecond units
}

PROCESS_MEMORY_COUNTERS memoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    // A cleared cb marks a failed query, which both memory functions turn into -1.
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) counters.cb = 0;
    return counters;
}

}  // namespace

double threadCpuSeconds()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    return seconds(kernel) + seconds(user);
}

double processCpuSeconds()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return seconds(kernel) + seconds(user);
}

double wallSeconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    // Ticks over ticks per second give seconds from an arbitrary start, so only differences
    // between two calls mean anything.
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

long residentKilobytes()
{
    const PROCESS_MEMORY_COUNTERS counters = memoryCounters();
    // Bytes become kB, rounded down.
    return counters.cb != 0 ? static_cast<long>(counters.WorkingSetSize / 1024) : -1;
}

long peakResidentKilobytes()
{
    const PROCESS_MEMORY_COUNTERS counters = memoryCounters();
    return counters.cb != 0 ? static_cast<long>(counters.PeakWorkingSetSize / 1024) : -1;
}
