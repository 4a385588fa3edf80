#include <windows.h>

#include "base/performance_counter.h"

namespace {

// The performance counter; its frequency is asked on every read, as the clock does.
class PerformanceCounterOfWindows final : public PerformanceCounter {
public:
    int64_t count() override
    {
        LARGE_INTEGER value{};
        QueryPerformanceCounter(&value);
        return value.QuadPart;
    }
    int64_t frequency() override
    {
        LARGE_INTEGER value{};
        QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }
};

PerformanceCounterOfWindows performanceCounter;

}  // namespace

PerformanceCounter& systemCounter()
{
    return performanceCounter;
}
