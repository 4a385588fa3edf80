#include "app/softened_timeline.h"

#include <algorithm>
#include <cstring>

#include "app/opening.h"
#include "app/timeline.h"
#include "render/blend.h"

namespace {

// The next held step, dissolved into; static like every other frame-sized scratch.
FrameBuffer nextStep;

// How far toward white a fade row may go at elapsedMs: rising from 0 over fadeRiseMs
// from the row's start, then the row's own falling weight takes over.
int32_t fadeCeilingAt(int32_t elapsedMs)
{
    const int row = openingSceneAt(elapsedMs);
    if (row < 0 || openingScenes[row].kind == SceneKind::blurredLogo) return fullFadeWeight;
    const int32_t sceneMs = elapsedMs - openingScenes[row].start;
    return std::min(fullFadeWeight, sceneMs * fullFadeWeight / fadeRiseMs);
}

bool inHeldStretch(int32_t elapsedMs)
{
    return elapsedMs >= breakUpStartMs && elapsedMs < mosaicInEndMs;
}

}  // namespace

void composeSoftenedFrame(FrameBuffer& frame, int32_t elapsedMs)
{
    if (inHeldStretch(elapsedMs)) {
        const int32_t intoStep = (elapsedMs - breakUpStartMs) % heldStepMs;
        const int32_t stepStart = elapsedMs - intoStep;
        composeFrame(frame, stepStart);
        composeFrame(nextStep, stepStart + heldStepMs);
        const int32_t weight = intoStep * 256 / heldStepMs;
        for (int i = 0; i < framePixelCount; ++i) {
            frame.pixels[i] = blendColour(frame.pixels[i], nextStep.pixels[i], weight);
        }
        return;
    }
    if (elapsedMs <= openingLengthMs) {
        std::memset(frame.pixels, 0, sizeof frame.pixels);
        drawOpening(frame, elapsedMs, fadeCeilingAt(elapsedMs));
        return;
    }
    composeFrame(frame, elapsedMs);
}
