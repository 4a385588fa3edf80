/*
 * Gives the program's clock from the monotonic clock, counting nanoseconds, so its frequency is a
 * fixed billion per second.
 */
#include <time.h>

#include "base/performance_counter.h"

namespace {

class MonotonicCounter final : public PerformanceCounter {
public:
    int64_t count() override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Seconds are widened to 64 bits before scaling, so the product cannot overflow where
        // time_t is narrower.
        return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
    }
    int64_t frequency() override { return 1000000000; }
};

MonotonicCounter monotonicCounter;

}  // namespace

PerformanceCounter& systemCounter()
{
    return monotonicCounter;
}
