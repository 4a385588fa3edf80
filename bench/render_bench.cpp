/*
 * Benchmarks the intro's drawing and conversion routines with Google Benchmark, each effect alone
 * and whole frames of the opening and the main part, all drawing into one shared scene. Benchmarks
 * that depend on the SIMD level run once per entry of measuredLevels. main fills that list from
 * --level before it registers anything, because registration reads it. Every benchmark reports
 * microseconds and adds a min statistic over its repetitions, and a BaselineRatioReporter receives
 * a ratio for each of the key names.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_fixtures.h"
#include "baseline_reporter.h"
#include "level_option.h"
#include "render/blend.h"
#include "render/mosaic.h"
#include "render/noise_fill.h"
#include "render/pixel_conversion.h"
#include "render/rotozoomer.h"
#include "render/row_bands.h"
#include "render/simd_level.h"
#include "render/text_flyer.h"
#include "render/twister.h"
#include "render/zoom_blur.h"

namespace {

// The levels measured: every one this machine runs, or the one --level names.
std::vector<SimdLevel> measuredLevels;

// The frame is never reset between benchmarks except in OpeningFrame, so each one draws over
// whatever the one before it left; it starts as a copy of the logo.
struct Scene {
    std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>();
    std::unique_ptr<FrameBuffer> logo = makeLogoPicture();
    std::vector<uint32_t> roto = makeTexture(1);
    std::vector<std::vector<uint32_t>> twisters;
    // Points into the buffers that twisters owns; when twisters reallocates, the inner vectors are
    // moved and keep their buffers, so the pointers stay valid, but replacing an inner vector
    // would leave them dangling.
    const uint32_t* mains[8] = {};
    std::vector<uint32_t> side = makeTexture(9);
    BenchFont font;
    std::unique_ptr<TextPage> page = makeFullPage();

    Scene()
    {
        // Seeds 2 to 9 give the eight textures in mains, and the side texture reuses seed 9.
        for (uint32_t k = 0; k < 8; ++k) {
            twisters.push_back(makeTexture(k + 2));
            mains[k] = twisters.back().data();
        }
        std::memcpy(frame->pixels, logo->pixels, sizeof(frame->pixels));
    }
};

// Built on the first call, before the first benchmark's timed loop, so its set-up time is never
// measured.
Scene& scene()
{
    static Scene shared;
    return shared;
}

// Runs the benchmark at the level given as its argument; labels it with the level's name.
void chooseLevel(benchmark::State& state)
{
    // range(0) holds the SimdLevel's integer value, placed there by levels or levelsAndDepths; the
    // label shows the level that actually became active.
    const auto level = static_cast<SimdLevel>(state.range(0));
    useSimdLevel(level);
    state.SetLabel(simdLevelName(activeSimdLevel()));
}

void Baseline(benchmark::State& state)
{
    Scene& s = scene();
    measureBaseline(state, *s.frame, s.logo->pixels);
}

void Rotozoomer(benchmark::State& state)
{
    Scene& s = scene();
    int32_t t = 1;
    for (auto _ : state) {
        // t moves 17 per iteration so that each pass draws a new moment, and DoNotOptimize keeps
        // the compiler from treating it as known.
        benchmark::DoNotOptimize(t);
        drawRotozoomer(*s.frame, t, s.roto.data());
        benchmark::ClobberMemory();
        t += 17;
    }
}

void Twister(benchmark::State& state)
{
    Scene& s = scene();
    int32_t t = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        // Takes the same moments as Rotozoomer: t runs from 1 in steps of 17.
        drawTwister(*s.frame, t, s.mains, s.side.data());
        benchmark::ClobberMemory();
        t += 17;
    }
}

void Bands(benchmark::State& state)
{
    chooseLevel(state);
    Scene& s = scene();
    for (auto _ : state) {
        // Each iteration works on the frame the previous one left.
        darkenRowBands(*s.frame);
        benchmark::ClobberMemory();
    }
}

void ZoomBlur(benchmark::State& state)
{
    chooseLevel(state);
    Scene& s = scene();
    uint32_t strength = 224;
    int32_t m = 5630;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strength);
        // cx swings between 32 and 288 around column 160; at m 5630, sin(14.075) is about 0.998,
        // so the first centre is near 287.
        const int32_t cx = static_cast<int32_t>(160 + 128 * std::sin(m * 0.0025));
        zoomBlur(*s.frame, strength, cx, 120);
        benchmark::ClobberMemory();
        m += 17;
    }
}

void Mosaic(benchmark::State& state)
{
    Scene& s = scene();
    uint32_t blockSize = 150;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blockSize);
        mosaic(*s.frame, blockSize);
        benchmark::ClobberMemory();
    }
}

// Letter j rests at x 100 + 16j and is pushed aside by delay × amplitude / 1000, where delay is
// 4600 − m + 200j clamped to 0..1000. At m 4600, letter 0 sits at rest and letter 5 is off by the
// whole amplitude; from m 6000 on, every letter is at rest.
void drawCaption(FrameBuffer& frame, const BitmapFont& font, int32_t m)
{
    const char* caption = "presents";
    const float amplitude = static_cast<float>(300 * std::sin(m * 0.0025));
    for (int j = 0; j < 8; ++j) {
        int32_t delay = 4600 - m + 200 * j;
        delay = delay < 0 ? 0 : (delay > 1000 ? 1000 : delay);
        const int32_t x = static_cast<int32_t>(delay * static_cast<double>(amplitude) * 0.001 + (100 + 16 * j));
        font.drawGlyph(frame, x, 187, static_cast<unsigned char>(caption[j]));
    }
}

void Caption(benchmark::State& state)
{
    Scene& s = scene();
    int32_t m = 4101;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        drawCaption(*s.frame, s.font.font, m);
        benchmark::ClobberMemory();
        // m starts at 4101 and steps by 7; on reaching 6502, the first value past 6500, it wraps
        // back to 4101.
        m = m >= 6500 ? 4101 : m + 7;
    }
}

void TextPage13Lines(benchmark::State& state)
{
    Scene& s = scene();
    float progress = 0.6f;
    float phase = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(progress);
        drawTextPage(*s.frame, *s.page, progress, phase, s.font.font);
        benchmark::ClobberMemory();
        phase += 0.01f;
    }
}

void Noise(benchmark::State& state)
{
    chooseLevel(state);
    Scene& s = scene();
    for (auto _ : state) {
        fillNoise(*s.frame);
        benchmark::ClobberMemory();
    }
}

// The scene's frame converted into a surface of scale x 320 by scale x 240 at `depth`,
// once per iteration; the geometry is hidden from the optimiser.
void convertRepeatedly(benchmark::State& state, int32_t depth, int32_t scale)
{
    Scene& s = scene();
    int32_t width = frameWidth * scale;
    int32_t height = frameHeight * scale;
    // (depth + 1) / 8 gives bytes per pixel: 2 for 15 and 16, 3 for 24, 4 for 32. The pitch has no
    // padding, so depth 16 at scale 2 gives 640 × 2 = 1280 bytes.
    int32_t pitch = width * ((depth + 1) / 8);
    // Zero-filled and allocated once, outside the timed loop.
    std::vector<uint8_t> surface(static_cast<size_t>(pitch) * height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(depth);
        benchmark::DoNotOptimize(width);
        benchmark::DoNotOptimize(height);
        benchmark::DoNotOptimize(pitch);
        convertFrame(*s.frame, surface.data(), width, height, pitch, depth);
        benchmark::ClobberMemory();
    }
}

void Convert(benchmark::State& state)
{
    chooseLevel(state);
    // range(1) is the depth from levelsAndDepths, and the scale is 1.
    convertRepeatedly(state, static_cast<int32_t>(state.range(1)), 1);
}

// The frame as the bytes R, G, B, A that the page hands to its canvas.
void ConvertRgba(benchmark::State& state)
{
    chooseLevel(state);
    Scene& s = scene();
    // Four bytes per pixel.
    std::vector<uint8_t> rgba(static_cast<size_t>(framePixelCount) * 4);
    for (auto _ : state) {
        convertFrameToRgba(*s.frame, rgba.data());
        benchmark::ClobberMemory();
    }
}

// The frame at whole scale N on an N x 320 by N x 240 surface (--scale N), at the
// level the intro runs at (or the one --level names).
void ConvertScaled(benchmark::State& state)
{
    // With --level this is the named level; otherwise it is the last runnable level, which main
    // takes as the highest. Here both ranges are depth and scale, so there is no level argument to
    // read.
    useSimdLevel(measuredLevels.back());
    state.SetLabel(simdLevelName(activeSimdLevel()));
    convertRepeatedly(state, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
}

// The costliest frame of the opening: the logo, two blur passes at strength 224 with
// moving centres, the caption and the break-up into blocks of 150.
void OpeningFrame(benchmark::State& state)
{
    chooseLevel(state);
    Scene& s = scene();
    int32_t m = 7000;
    uint32_t strength = 224;
    uint32_t blockSize = 150;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(strength);
        benchmark::DoNotOptimize(blockSize);
        // Restores the logo on every pass, so that each pass blurs the same picture and not the
        // last pass's output.
        std::memcpy(s.frame->pixels, s.logo->pixels, sizeof(s.frame->pixels));
        zoomBlur(*s.frame, strength, static_cast<int32_t>(160 + 128 * std::sin(m * 0.0025)), 120);
        zoomBlur(*s.frame, strength, 160, static_cast<int32_t>(120 + 64 * std::sin(m * 0.002)));
        drawCaption(*s.frame, s.font.font, m);
        mosaic(*s.frame, blockSize);
        benchmark::ClobberMemory();
        // m walks 7000 to 8199 one step at a time, then wraps.
        m = m >= 8199 ? 7000 : m + 1;
    }
}

// The main part's frame: plane, bar, bands and a full page in flight.
void MainPartFrame(benchmark::State& state)
{
    chooseLevel(state);
    Scene& s = scene();
    int32_t t = 1500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        drawRotozoomer(*s.frame, t, s.roto.data());
        drawTwister(*s.frame, t, s.mains, s.side.data());
        darkenRowBands(*s.frame);
        // progress is the position within a 3000 ms stretch; t cycles over 1500..2999, so progress
        // stays in [0.5, 1), and t 1500 gives 0.5 with phase 1.875.
        const float progress = static_cast<float>(t % 3000) * (1.0f / 3000);
        drawTextPage(*s.frame, *s.page, progress, static_cast<float>(t * 0.00125), s.font.font);
        benchmark::ClobberMemory();
        t = t >= 2999 ? 1500 : t + 1;
    }
}

// The least disturbed of the repetitions: on a shared machine the other figures mostly
// measure the neighbours.
double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// Adds one run per measured level, with the level as range(0).
void levels(benchmark::internal::Benchmark* b)
{
    for (SimdLevel level : measuredLevels) {
        b->Arg(static_cast<int>(level));
    }
}

// Pairs every level with the depths 15, 16, 24 and 32: with three levels that makes twelve runs
// named Convert/level/depth.
void levelsAndDepths(benchmark::internal::Benchmark* b)
{
    for (SimdLevel level : measuredLevels) {
        for (int depth : {15, 16, 24, 32}) {
            b->Args({static_cast<int>(level), depth});
        }
    }
}

// Four depths by three scales make twelve runs, all at one level.
void depthsAndScales(benchmark::internal::Benchmark* b)
{
    for (int depth : {15, 16, 24, 32}) {
        for (int scale : {2, 3, 4}) {
            b->Args({depth, scale});
        }
    }
}

// After the arguments are read: the levels measured come from them.
void registerBenchmarks()
{
    // Returns the registered Benchmark so that callers can chain Apply onto it.
    auto add = [](const char* name, void (*function)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", fastest);
    };
    // Benchmarks without Apply(levels) never call chooseLevel and run at whatever level was set
    // last.
    add("Baseline", Baseline);
    add("Rotozoomer", Rotozoomer);
    add("Twister", Twister);
    add("Bands", Bands)->Apply(levels);
    add("ZoomBlur", ZoomBlur)->Apply(levels);
    add("Mosaic", Mosaic);
    add("Caption", Caption);
    add("TextPage13Lines", TextPage13Lines);
    add("Noise", Noise)->Apply(levels);
    add("Convert", Convert)->Apply(levelsAndDepths);
    add("ConvertRgba", ConvertRgba)->Apply(levels);
    add("ConvertScaled", ConvertScaled)->Apply(depthsAndScales);
    add("OpeningFrame", OpeningFrame)->Apply(levels);
    add("MainPartFrame", MainPartFrame)->Apply(levels);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before Initialize, so that --level is gone before unknown flags are reported,
    // and before registerBenchmarks reads measuredLevels.
    measuredLevels = takeLevelOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    registerBenchmarks();
    // Targets hold for the level the intro runs at, the highest this CPU offers (or
    // the one --level names).
    char suffix[8];
    // "/%d" of the level's value; were it 3, the keys would read "OpeningFrame/3", the name Google
    // Benchmark gives the run with that argument.
    std::snprintf(suffix, sizeof(suffix), "/%d", static_cast<int>(measuredLevels.back()));
    const std::string top = suffix;
    // The Convert key stops at the slash before the depth, while ConvertScaled/32/2 names depth 32
    // at scale 2.
    BaselineRatioReporter reporter({{"OpeningFrame" + top, 30.0},
                                    {"MainPartFrame" + top, 12.0},
                                    {"Noise" + top, 4.0},
                                    {"Bands" + top, 1.5},
                                    {"Convert" + top + "/", 1.5},
                                    {"ConvertScaled/32/2", 4.0},
                                    {"Mosaic", 1.0}});
    // Runs the benchmarks that the command-line filter selects and reports them through the
    // reporter.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
