/*
 * Draws the opening at one elapsedMs. It picks the scene row active then and draws it from the
 * logo, then adds the caption after captionStartMs and a mosaic break-up after breakUpStartMs. A
 * logo of the wrong size skips only the scene, not the caption or the break-up.
 */
#include "app/opening.h"
#include "app/opening_scenes.h"
#include "assets/image.h"
#include "render/mosaic.h"

namespace {

// The scenes index the logo as a copy of the frame; any other shape would read past it.
const uint32_t* logoPixels()
{
    if (logoImage.pixels == nullptr || logoImage.width != frameWidth || logoImage.height != frameHeight) {
        return nullptr;
    }
    return logoImage.pixels;
}

void drawScene(FrameBuffer& frame, const uint32_t* logo, int32_t elapsedMs, const OpeningScene& scene,
               int32_t fadeCeiling)
{
    // sceneMs counts from the row's own start; the blurred logo also gets elapsedMs.
    const int32_t sceneMs = elapsedMs - scene.start;
    switch (scene.kind) {
    case SceneKind::whiteFade:
        drawWhiteFade(frame, logo, sceneMs, fadeCeiling);
        break;
    case SceneKind::keyedWhiteFade:
        drawKeyedWhiteFade(frame, logo, sceneMs, fadeCeiling);
        break;
    case SceneKind::blurredLogo:
        drawBlurredLogo(frame, logo, elapsedMs, sceneMs, scene);
        break;
    }
}

}  // namespace

int openingSceneAt(int32_t elapsedMs)
{
    // First matching row wins; the result is -1 below 0 and from 8200 ms on.
    for (int row = 0; row < openingSceneCount; ++row) {
        if (openingScenes[row].start <= elapsedMs && elapsedMs < openingScenes[row].end) {
            return row;
        }
    }
    return -1;
}

uint32_t breakUpBlockSize(int32_t elapsedMs)
{
    // For example, at 7900 ms the block is (7900 - 7400) / 5 = 100 pixels, and at the opening's
    // end, 8200 ms, it is 160.
    return elapsedMs > breakUpStartMs ? static_cast<uint32_t>((elapsedMs - breakUpStartMs) / 5) : 0;
}

void drawOpening(FrameBuffer& frame, int32_t elapsedMs, int32_t fadeCeiling)
{
    const uint32_t* logo = logoPixels();
    const int row = openingSceneAt(elapsedMs);
    if (logo != nullptr && row >= 0) {
        drawScene(frame, logo, elapsedMs, openingScenes[row], fadeCeiling);
    }
    if (elapsedMs > captionStartMs) {
        drawCaption(frame, elapsedMs);
    }
    const uint32_t blockSize = breakUpBlockSize(elapsedMs);
    if (blockSize != 0) {
        mosaic(frame, blockSize);
    }
}
