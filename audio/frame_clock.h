#pragma once

#include <cstdint>

#include "base/performance_counter.h"

struct FrameClock {
    int64_t previousCount;
    double accumulatedSeconds;
};

extern FrameClock frameClock;

// Seconds accumulated over all reads, in 10-microsecond units, truncated.
int64_t readClock();

// readClock on a given clock and counter.
int64_t readClock(FrameClock& clock, PerformanceCounter& counter);
