// What intro-capture spends on a frame besides drawing it: a PNG at x1 and x4 with the
// encoder it uses, the same scanlines through zlib at its default level (for the
// ratio), and the mp4's 4:2:0 conversion at 2160p.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/build_assets.h"
#include "app/timeline.h"
#include "render/frame_buffer.h"
#include "media/frame_canvas.h"
#include "media/png_encoder.h"
#include "media/yuv420_converter.h"

namespace {

// A page of letters over the rotozoomer and the twister: sharp edges and every colour.
constexpr int32_t busyMomentMs = 20000;

// Drawn once, on the first call, and then shared by every benchmark, so none of them times the
// drawing of the intro's frame.
const FrameBuffer& busyFrame()
{
    static const auto frame = [] {
        auto drawn = std::make_unique<FrameBuffer>();
        composeFrame(*drawn, busyMomentMs);
        return drawn;
    }();
    return *frame;
}

// The argument is the scale. Each round times the canvas's scaling as well as the encoding, and
// the last PNG's size is reported as the bytes counter.
void PngOfAFrame(benchmark::State& state)
{
    FrameCanvas canvas(placementForScale(static_cast<int32_t>(state.range(0))));
    PngEncoder encoder;
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = encoder.encode(canvas.draw(busyFrame()), canvas.placement().width, canvas.placement().height).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The scanlines are built once, outside the timed loop, so only compress2 is measured.
void ZlibDefaultOfAFrame(benchmark::State& state)
{
    FrameCanvas canvas(placementForScale(static_cast<int32_t>(state.range(0))));
    const FramePlacement& placement = canvas.placement();
    const uint32_t* pixels = canvas.draw(busyFrame());
    // Each row has one filter byte and then three bytes a pixel, so a 320-pixel row takes 1 + 960
    // = 961 bytes.
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(placement.width);
    std::vector<uint8_t> scanlines(rowBytes * placement.height);
    for (size_t i = 0, y = 0; y < static_cast<size_t>(placement.height); ++y) {
        // Filter type 0 (none) is used for every row.
        scanlines[i++] = 0;
        for (int32_t x = 0; x < placement.width; ++x, ++pixels) {
            // Bits 16, 8 and 0 of each pixel are written in that order.
            for (const int shift : {16, 8, 0}) {
                scanlines[i++] = static_cast<uint8_t>(*pixels >> shift);
            }
        }
    }
    // compressBound is the most compress2 can write, so the output buffer always has room.
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(scanlines.size())));
    uLongf size = 0;
    for (auto _ : state) {
        // compress2 overwrites size with the packed length, so it is reset to the buffer's
        // capacity before each round.
        size = packed.size();
        compress2(packed.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void Yuv420At2160p(benchmark::State& state)
{
    Yuv420Converter converter(placementForSize(3840, 2160));
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.convert(busyFrame()).data());
    }
}

}  // namespace

BENCHMARK(PngOfAFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibDefaultOfAFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Yuv420At2160p)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // buildAssetsOnce returns null on success and otherwise the reason. It must run before any
    // benchmark, because busyFrame draws from the intro's pictures and text.
    if (const char* why = buildAssetsOnce()) {
        std::fprintf(stderr, "capture_bench: cannot prepare the intro's pictures and text: %s\n", why);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
