// Prints a checksum of the frame the intro draws at each of a few thousand times:
// the timeline's boundaries and times spread over every value elapsedMs can take, up
// to where the clock wraps. Two builds draw the same frames when their lists match.
// With "rgba" the checksum is of the frame as a canvas holds it (R, G, B, 255 per
// pixel), which the page's tests read back from the browser. With --level NAME the
// renderer runs at that instruction-set level (render/simd_level.h) instead of the
// highest one here, so that each level's frames can be compared with the portable ones.
// With --softened the frames are the softened run's (composeSoftenedFrame).
// Usage: frame_checksums [--level NAME] [--softened] [COUNT [rgba]]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "app/build_assets.h"
#include "app/softened_timeline.h"
#include "app/timeline.h"
#include "base/random.h"
#include "render/frame_buffer.h"
#include "render/pixel_conversion.h"
#include "render/simd_level.h"

namespace {

constexpr int32_t lastElapsedMs = 42949672;  // (2^32 - 1) / 100

uint64_t checksum(const uint8_t* bytes, size_t count)
{
    uint64_t hash = 1469598103934665603u;  // FNV-1a
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211u;
    }
    return hash;
}

// The pixels' bytes, little-endian, or the canvas's RGBA bytes.
uint64_t checksum(const FrameBuffer& frame, bool rgba)
{
    static uint8_t bytes[framePixelCount * 4];
    if (rgba) {
        convertFrameToRgba(frame, bytes);
    } else {
        for (int i = 0; i < framePixelCount; ++i) {
            for (int b = 0; b < 4; ++b) {
                bytes[4 * i + b] = static_cast<uint8_t>(frame.pixels[i] >> (8 * b));
            }
        }
    }
    return checksum(bytes, sizeof(bytes));
}

std::set<int32_t> timesToDraw(int32_t spread)
{
    std::set<int32_t> times;
    auto around = [&times](int32_t t) {
        for (int32_t d = -1; d <= 1; ++d) {
            if (t + d >= 0 && t + d <= lastElapsedMs) times.insert(t + d);
        }
    };
    for (const OpeningScene& scene : openingScenes) {
        around(scene.start);
        around(scene.end);
    }
    around(openingLengthMs);
    around(openingLengthMs + 1);
    around(9000);
    around(lastElapsedMs);
    // Where the noise switches, over the first hours.
    for (int32_t t = openingLengthMs + 1; t < 4000000; ++t) {
        if (noiseOnAt(t) != noiseOnAt(t - 1)) around(t);
    }
    for (int32_t i = 0; i < spread; ++i) {
        times.insert(static_cast<int32_t>(int64_t{lastElapsedMs} * i / (spread - 1)));
    }
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--level") {
        if (const char* why = useSimdLevelNamed(argv[2])) {
            std::fprintf(stderr, "frame_checksums: --level %s: %s\n", argv[2], why);
            return 2;
        }
        argc -= 2;
        argv += 2;
    }
    const bool softened = argc > 1 && std::string(argv[1]) == "--softened";
    if (softened) {
        --argc;
        ++argv;
    }
    const int32_t spread = argc > 1 ? std::atoi(argv[1]) : 3000;
    const bool rgba = argc > 2 && std::string(argv[2]) == "rgba";
    if (spread < 2 || (argc > 2 && !rgba)) return 2;
    if (const char* why = buildAssets()) {
        std::fprintf(stderr, "frame_checksums: %s\n", why);
        return 1;
    }
    static FrameBuffer frame;
    for (int32_t t : timesToDraw(spread)) {
        // Each frame's static from a fresh generator, so no frame depends on the ones before.
        randomState() = 1;
        if (softened) {
            composeSoftenedFrame(frame, t);
        } else {
            composeFrame(frame, t);
        }
        std::printf("%d %016llx\n", t, static_cast<unsigned long long>(checksum(frame, rgba)));
    }
    return 0;
}
