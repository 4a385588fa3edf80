#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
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

// Past 2^32 units (42950 s = 2^32 + 32704 units) the clock's own value runs on; the
// session's use of its low 32 bits is tested with the session.
TEST(FrameClock, RunsOnPastTwoToTheThirtyTwoUnits)
{
    FrameClock clock{};
    ScriptedCounter counter({{100000, 100000}, {int64_t{100000} * 42951, 100000}});
    const int64_t start = readClock(clock, counter);
    EXPECT_EQ(readClock(clock, counter) - start, 4295000000);
}

// The back end's counter measures the time that passes: an interval it counts lies
// within one the standard library's steady clock counts around it, and is no shorter
// than a sleep it contains.
TEST(FrameClock, TheSystemCounterMeasuresTheTimeThatPasses)
{
    using namespace std::chrono;
    PerformanceCounter& counter = systemCounter();
    const int64_t frequency = counter.frequency();
    ASSERT_GE(frequency, 100000) << "too coarse for the 10-microsecond unit";
    const auto outerStart = steady_clock::now();
    const int64_t first = counter.count();
    std::this_thread::sleep_for(milliseconds(20));
    const int64_t second = counter.count();
    const auto outerEnd = steady_clock::now();
    const double counted = static_cast<double>(second - first) / static_cast<double>(frequency);
    EXPECT_GE(counted, 0.020 - 2e-6);
    EXPECT_LE(counted, duration<double>(outerEnd - outerStart).count() + 2e-6);
}

}  // namespace
