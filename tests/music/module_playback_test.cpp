#include "tests/music/xm_reader.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int sampleRate = 44100;
constexpr double rowSeconds = 3 * 2.5 / 117.0;

std::unique_ptr<openmpt::module> loadModule()
{
    const std::vector<uint8_t> bytes = readFileBytes(MODULE_PATH);
    return std::make_unique<openmpt::module>(bytes);
}

TEST(ModulePlayback, LoadsWithoutWarnings)
{
    const auto module = loadModule();
    EXPECT_EQ(module->get_metadata("warnings"), "");
    EXPECT_EQ(module->get_metadata("type"), "xm");
}

TEST(ModulePlayback, ReportsTheLayout)
{
    const auto module = loadModule();
    EXPECT_EQ(module->get_num_channels(), 8);
    EXPECT_EQ(module->get_num_patterns(), 6);
    EXPECT_EQ(module->get_num_instruments(), 15);
    EXPECT_EQ(module->get_num_orders(), 10);
}

// 128 rows of 3 ticks at 117 BPM are 8205.1 ms; libopenmpt counts whole output
// samples per tick and lands on 8200.0, the edge of the tolerance, so the bound
// allows for rounding in the last bit.
TEST(ModulePlayback, MainPartStartsWhereThePictureExpectsIt)
{
    const auto module = loadModule();
    const double ms = module->set_position_order_row(2, 0) * 1000.0;
    EXPECT_LE(std::abs(ms - 8205.0), 5.0 + 1e-6) << ms << " ms";
}

// The first minute, rendered once for the checks on the sound itself.
class RenderedMinute : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto module = loadModule();
        left.assign(60 * sampleRate, 0.0f);
        right.assign(60 * sampleRate, 0.0f);
        size_t done = 0;
        while (done < left.size()) {
            const size_t count = std::min<size_t>(4096, left.size() - done);
            const size_t got = module->read(sampleRate, count, left.data() + done, right.data() + done);
            if (got == 0) break;
            done += got;
        }
        rendered = done;
    }
    // Mean square of both channels over [from, to) seconds.
    static double power(double from, double to)
    {
        const auto a = static_cast<size_t>(std::max(0.0, from) * sampleRate);
        const auto b = std::min(rendered, static_cast<size_t>(to * sampleRate));
        double sum = 0.0;
        for (size_t i = a; i < b; ++i)
            sum += left[i] * left[i] + right[i] * right[i];
        return b > a ? sum / (2.0 * (b - a)) : 0.0;
    }
    static inline std::vector<float> left, right;
    static inline size_t rendered = 0;
};

TEST_F(RenderedMinute, RendersAFullMinute)
{
    EXPECT_EQ(rendered, left.size());
}

TEST_F(RenderedMinute, PeakStaysBelowFullScale)
{
    float peak = 0.0f;
    for (size_t i = 0; i < rendered; ++i)
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.25f) << "far too quiet for tracker music";
}

TEST_F(RenderedMinute, NoTwoSecondWindowIsSilent)
{
    const double silence = std::pow(10.0, -60.0 / 10.0);  // -60 dBFS mean square
    for (double start = 0.0; start + 2.0 <= 60.0; start += 0.25) {
        EXPECT_GT(power(start, start + 2.0), silence) << "silent from " << start << " s";
    }
}

// Where the picture cuts, the sound must jump: the 60 ms after the row's start
// carry clearly more energy than the 60 ms before.
TEST_F(RenderedMinute, CutRowsAreHeardAsHits)
{
    for (int row : {0, 12, 24, 64, 76, 88, 128}) {
        const double t = row * rowSeconds;
        const double before = power(t - 0.06, t);
        const double after = power(t, t + 0.06);
        const double riseDb = 10.0 * std::log10((after + 1e-12) / (before + 1e-12));
        EXPECT_GT(riseDb, 3.0) << "row " << row << " rises only " << riseDb << " dB";
    }
}

}  // namespace
