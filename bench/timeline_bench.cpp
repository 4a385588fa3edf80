// Whole frames of the intro as its main loop draws them (cleared, then composeFrame),
// with the real pictures, font and text decoded at start-up, at the costliest moments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/build_assets.h"
#include "app/main_part.h"
#include "app/timeline.h"
#include "assets/image.h"
#include "assets/text_pages.h"
#include "baseline_reporter.h"
#include "level_option.h"
#include "render/frame_buffer.h"
#include "render/simd_level.h"

namespace {

// The opening's last stretch: two blurs near full strength, every caption letter
// at rest and the break-up into blocks of 120 to 159.
constexpr int32_t openingFirstMs = 8000;
constexpr int32_t openingLastMs = openingLengthMs - 1;

// The second half's white fade with the caption coming in, and its keyed flash.
constexpr OpeningScene secondFade = openingScenes[3];
constexpr OpeningScene secondKeyedFade = openingScenes[4];

// Letters of a page fly in during its first seconds; page 0 starts where the opening
// ends, under the mosaic-in. The static covers the interlude page from a point on.
constexpr int32_t mainPartStartMs = openingLengthMs;
constexpr int32_t mosaicInLastMs = mosaicInEndMs - 1;
constexpr int32_t flyInFirstMs = 900;
constexpr int32_t flyInLastMs = flightMs - 1;
constexpr int32_t interludeFirstMs = interludeSplitMs + 1;
constexpr int32_t interludeLastMs = 7000;

FrameBuffer& frame()
{
    static const auto shared = std::make_unique<FrameBuffer>();
    return *shared;
}

// The page with the most lines: the most letters in flight.
int32_t fullestPage()
{
    int32_t fullest = 0;
    for (uint32_t i = 0; i < pageCount && i < maxPages; ++i) {
        if (pages[i].lineCount > pages[fullest].lineCount) {
            fullest = static_cast<int32_t>(i);
        }
    }
    return fullest;
}

// Draws the frames of [first, last] in turn, as a pass of the main loop does.
void composeFrames(benchmark::State& state, int32_t first, int32_t last)
{
    state.SetLabel(simdLevelName(activeSimdLevel()));
    FrameBuffer& f = frame();
    int32_t elapsedMs = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(elapsedMs);
        composeFrame(f, elapsedMs);
        benchmark::ClobberMemory();
        elapsedMs = elapsedMs >= last ? first : elapsedMs + 1;
    }
}

void Baseline(benchmark::State& state)
{
    measureBaseline(state, frame(), logoImage.pixels);
}

void OpeningLastBlur(benchmark::State& state)
{
    composeFrames(state, openingFirstMs, openingLastMs);
}

void OpeningWhiteFade(benchmark::State& state)
{
    composeFrames(state, captionStartMs + 1, secondFade.end - 1);
}

void OpeningKeyedFade(benchmark::State& state)
{
    composeFrames(state, secondKeyedFade.start, secondKeyedFade.end - 1);
}

void MainPartFullPageFlyIn(benchmark::State& state)
{
    const int32_t pageStart = mainPartStartMs + fullestPage() * static_cast<int32_t>(pageLengthMs);
    state.counters["lines"] = pages[fullestPage()].lineCount;
    composeFrames(state, pageStart + flyInFirstMs, pageStart + flyInLastMs);
}

void MainPartMosaicIn(benchmark::State& state)
{
    composeFrames(state, mainPartStartMs + 1, mosaicInLastMs);
}

void MainPartInterlude(benchmark::State& state)
{
    const int32_t pageStart = mainPartStartMs + static_cast<int32_t>(interludePage * pageLengthMs);
    composeFrames(state, pageStart + interludeFirstMs, pageStart + interludeLastMs);
}

// The least disturbed of the repetitions: on a shared machine the others mostly
// measure the neighbours.
double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

BENCHMARK(Baseline)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(OpeningLastBlur)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(OpeningWhiteFade)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(OpeningKeyedFade)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(MainPartFullPageFlyIn)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(MainPartMosaicIn)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(MainPartInterlude)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

int main(int argc, char** argv)
{
    takeLevelOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (const char* why = buildAssetsOnce()) {
        std::fprintf(stderr, "timeline_bench: cannot prepare the intro's pictures and text: %s\n", why);
        return 1;
    }
    // The frames are drawn at the level the intro picks, the highest this CPU runs, or
    // the one --level names.
    // Every opening frame must stay within the bound of its costliest one.
    BaselineRatioReporter reporter({{"Opening", 30.0}, {"MainPart", 12.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
