// Prints a checksum of the frame the intro draws at each of a few thousand times:
// the timeline's boundaries and times spread over every value elapsedMs can take, up
// to where the clock wraps. Two builds draw the same frames when their lists match.
// Usage: frame_checksums [COUNT]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/build_assets.h"
#include "app/timeline.h"
#include "base/random.h"
#include "render/frame_buffer.h"

namespace {

constexpr int32_t lastElapsedMs = 42949672;  // (2^32 - 1) / 100

uint64_t checksum(const FrameBuffer& frame)
{
    uint64_t hash = 1469598103934665603u;  // FNV-1a
    for (uint32_t pixel : frame.pixels) {
        for (int b = 0; b < 4; ++b) {
            hash = (hash ^ ((pixel >> (8 * b)) & 0xFF)) * 1099511628211u;
        }
    }
    return hash;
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
    const int32_t spread = argc > 1 ? std::atoi(argv[1]) : 3000;
    if (spread < 2) return 2;
    if (const char* why = buildAssets()) {
        std::fprintf(stderr, "frame_checksums: %s\n", why);
        return 1;
    }
    static FrameBuffer frame;
    for (int32_t t : timesToDraw(spread)) {
        // Each frame's static from a fresh generator, so no frame depends on the ones before.
        randomState() = 1;
        composeFrame(frame, t);
        std::printf("%d %016llx\n", t, static_cast<unsigned long long>(checksum(frame)));
    }
    return 0;
}
