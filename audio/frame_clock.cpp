#include "audio/frame_clock.h"

FrameClock frameClock{};

int64_t readClock(FrameClock& clock, PerformanceCounter& counter)
{
    const int64_t now = counter.count();
    const int64_t frequency = counter.frequency();
    // Two's-complement difference, as signed 64-bit hardware arithmetic gives it.
    const int64_t delta = static_cast<int64_t>(static_cast<uint64_t>(now) - static_cast<uint64_t>(clock.previousCount));
    clock.previousCount = now;
    // Without a usable frequency the interval cannot be converted: the clock
    // stands still for it rather than adding an infinity or NaN.
    if (frequency > 0) {
        clock.accumulatedSeconds += static_cast<double>(delta) / static_cast<double>(frequency);
    }
    return static_cast<int64_t>(clock.accumulatedSeconds * 100000.0);
}

int64_t readClock()
{
    return readClock(frameClock, systemCounter());
}
