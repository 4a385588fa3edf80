#pragma once

#include <cstdint>

struct FrameClock {
    int64_t previousCount;
    double accumulatedSeconds;
};

extern FrameClock frameClock;

// Seconds accumulated over all reads, in 10-microsecond units, truncated.
int64_t readClock();
