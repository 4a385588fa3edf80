/*
 * Reads the loop figures on Linux: times come from clock_gettime on the thread, process and
 * monotonic clocks, and memory from the VmRSS and VmHWM lines of /proc/self/status, which the
 * kernel gives in kB.
 */
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/loop_figures/process_figures.h"

namespace {

double secondsOf(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Returns the number after the last line that starts with field, or -1 when the file cannot be
// opened or no line matches; atol skips the spaces before the number and stops at " kB".
long statusField(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long value = -1;
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::strncmp(line, field, std::strlen(field)) == 0) value = std::atol(line + std::strlen(field));
    }
    std::fclose(status);
    return value;
}

}  // namespace

double threadCpuSeconds()
{
    return secondsOf(CLOCK_THREAD_CPUTIME_ID);
}
double processCpuSeconds()
{
    return secondsOf(CLOCK_PROCESS_CPUTIME_ID);
}
double wallSeconds()
{
    return secondsOf(CLOCK_MONOTONIC);
}
long residentKilobytes()
{
    return statusField("VmRSS:");
}
long peakResidentKilobytes()
{
    return statusField("VmHWM:");
}
