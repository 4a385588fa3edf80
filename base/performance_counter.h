#pragma once

#include <cstdint>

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
// counter on Windows, performance.now() in the page, a scripted one in the fake back end.
PerformanceCounter& systemCounter();
