#pragma once

#include <cstdint>

struct FrameClock {
    int64_t previousCount;
    double accumulatedSeconds;
};

extern FrameClock frameClock;

// Seconds accumulated over all reads, in 10-microsecond units, truncated.
int64_t readClock();

// A high-resolution counter: its value and its frequency (counts per second),
// both asked on every read, the value first.
class PerformanceCounter {
public:
    virtual int64_t count() = 0;
    virtual int64_t frequency() = 0;

protected:
    ~PerformanceCounter() = default;
};

// The back end's counter: CLOCK_MONOTONIC in nanoseconds on Linux, the performance
// counter on Windows, a scripted one in the fake back end.
PerformanceCounter& systemCounter();

// readClock on a given clock and counter.
int64_t readClock(FrameClock& clock, PerformanceCounter& counter);
