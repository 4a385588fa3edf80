#include "capture/capture_sound.h"

#include <algorithm>
#include <vector>

#include "app/timeline.h"
#include "assets/embedded.h"
#include "audio/openmpt/offline_render.h"

namespace {

constexpr int64_t blockFrames = 4096;
// Before the span the noise is switched as a 60 fps run would switch it.
constexpr int64_t leadInFps = 60;

}  // namespace

bool renderSoundSpan(int32_t fromMs, int32_t durationMs, int32_t fps, const SoundSink& sink,
                     const std::function<bool(uint64_t done, uint64_t total)>& progress, std::string& error)
{
    const EmbeddedFile module = embeddedFile(EmbeddedName::module);
    OfflineSound sound(module.data, module.length);
    if (!sound.moduleLoaded()) {
        error = "the built-in music could not be loaded";
        return false;
    }
    const int64_t endMs = static_cast<int64_t>(fromMs) + durationMs;
    const uint64_t startFrame = sampleFrameAt(fromMs);
    const uint64_t endFrame = sampleFrameAt(endMs);
    std::vector<int16_t> block(blockFrames * 2);
    uint64_t position = 0;

    // Mixes up to `until`, handing the samples to the sink once the span has begun.
    const auto mixUntil = [&](uint64_t until) {
        while (position < until) {
            const auto count = static_cast<uint32_t>(std::min<uint64_t>(until - position, blockFrames));
            sound.render(block.data(), count);
            position += count;
            if (position > startFrame && !sink(block.data(), count)) {
                return false;
            }
            if (!progress(position, endFrame)) {
                return false;
            }
        }
        return true;
    };
    // The main part decides at each frame; the mixer picks the state up at its next block.
    const auto switchNoiseFor = [&](int64_t elapsedMs) { sound.setNoise(noiseOnAt(static_cast<int32_t>(elapsedMs))); };

    for (int64_t k = 0; k * 1000 / leadInFps < fromMs; ++k) {
        switchNoiseFor(k * 1000 / leadInFps);
        if (!mixUntil(std::min(sampleFrameAt((k + 1) * 1000 / leadInFps), startFrame))) {
            return false;
        }
    }
    for (int64_t n = 0;; ++n) {
        const int64_t frameMs = fromMs + n * 1000 / fps;
        if (frameMs >= endMs) {
            break;
        }
        switchNoiseFor(frameMs);
        if (!mixUntil(sampleFrameAt(std::min(endMs, fromMs + (n + 1) * 1000 / fps)))) {
            return false;
        }
    }
    return true;
}
