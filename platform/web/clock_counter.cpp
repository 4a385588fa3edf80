#include <emscripten/emscripten.h>

#include "base/performance_counter.h"

namespace {

// The page's high-resolution time in milliseconds (a double with microsecond or
// coarser steps, as the browser allows), counted in microseconds.
class PageCounter final : public PerformanceCounter {
public:
    int64_t count() override { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }
    int64_t frequency() override { return 1000000; }
};

PageCounter pageCounter;

}  // namespace

PerformanceCounter& systemCounter()
{
    return pageCounter;
}
