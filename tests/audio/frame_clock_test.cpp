#if defined(_WIN32)
#include <windows.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/frame_clock.h"

namespace {

using ::testing::ElementsAreArray;

struct Reading {
    int64_t count;
    int64_t frequency;
};

// A counter that plays back scripted readings and notes the order it was asked in.
class ScriptedCounter final : public PerformanceCounter {
public:
    explicit ScriptedCounter(std::vector<Reading> script) : readings(std::move(script)) {}
    int64_t count() override
    {
        asked += 'c';
        return readings.at(next).count;
    }
    int64_t frequency() override
    {
        asked += 'f';
        return readings.at(next++).frequency;
    }
    std::string asked;

private:
    std::vector<Reading> readings;
    size_t next = 0;
};

struct ClockCase {
    const char* name;
    std::vector<Reading> readings;
    std::vector<int64_t> expected;
};

void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrameClockReads : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockReads, AccumulateEachIntervalWithTheFrequencyReadAtItsEnd)
{
    const ClockCase& c = GetParam();
    FrameClock clock{};
    ScriptedCounter counter(c.readings);
    std::vector<int64_t> results;
    for (size_t i = 0; i < c.readings.size(); ++i) {
        results.push_back(readClock(clock, counter));
    }
    EXPECT_THAT(results, ElementsAreArray(c.expected));
    std::string expectedAsks;
    for (size_t i = 0; i < c.readings.size(); ++i) {
        expectedAsks += "cf";
    }
    EXPECT_EQ(counter.asked, expectedAsks) << "count, then frequency, on every read";
}

constexpr int64_t nano = 1000000000;

INSTANTIATE_TEST_SUITE_P(
    Counters, FrameClockReads,
    ::testing::Values(
        ClockCase{"equalReadsGiveEqualValues",
                  {{5 * nano, nano}, {5 * nano, nano}, {5 * nano, nano}},
                  {500000, 500000, 500000}},
        ClockCase{"firstReadCountsFromTheCountersOrigin", {{123456789012345, nano}}, {12345678901}},
        ClockCase{"tenMicrosecondUnitsTruncate",
                  {{nano, nano}, {nano + 19999, nano}, {nano + 20000, nano}},
                  {100000, 100001, 100002}},
        ClockCase{"frequencyChangesBetweenReads", {{1000, 1000}, {3000, 2000}, {3500, 500}}, {100000, 200000, 300000}},
        ClockCase{"aCounterWithoutFrequencyStandsStill",
                  {{1000, 1000}, {5000, 0}, {6000, 1000}, {7000, -1}},
                  {100000, 100000, 200000, 200000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameClock, TheCallersThirtyTwoBitDifferenceWrapsAfterTwoToTheThirtyTwoUnits)
{
    // 42950 s = 4295000000 units = 2^32 + 32704.
    FrameClock clock{};
    ScriptedCounter counter({{100000, 100000}, {int64_t{100000} * 42951, 100000}});
    const int64_t start = readClock(clock, counter);
    const int64_t later = readClock(clock, counter);
    EXPECT_EQ(later - start, 4295000000);
    EXPECT_EQ(static_cast<uint32_t>(later) - static_cast<uint32_t>(start), 32704u);
}

#if defined(_WIN32)
// The performance counter's frequency is the system's choice (10 MHz on current
// Windows and on wine); the clock must ask it, and it resolves the 10-microsecond unit.
TEST(FrameClock, TheSystemCounterRunsAtTheSystemsFrequencyAndNeverBackwards)
{
    PerformanceCounter& counter = systemCounter();
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(counter.frequency(), frequency.QuadPart);
    EXPECT_GE(counter.frequency(), 100000);
#elif defined(__EMSCRIPTEN__)
// The page's clock (performance.now(), milliseconds) counted in microseconds, which
// resolves the 10-microsecond unit wherever the browser gives that much.
TEST(FrameClock, TheSystemCounterRunsInMicrosecondsAndNeverBackwards)
{
    PerformanceCounter& counter = systemCounter();
    EXPECT_EQ(counter.frequency(), 1000000);
#else
TEST(FrameClock, TheSystemCounterRunsInNanosecondsAndNeverBackwards)
{
    PerformanceCounter& counter = systemCounter();
    EXPECT_EQ(counter.frequency(), nano);
#endif
    const int64_t first = counter.count();
    const int64_t second = counter.count();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
    const int64_t a = readClock();
    EXPECT_GE(readClock(), a);
}

}  // namespace
