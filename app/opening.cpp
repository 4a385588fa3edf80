#include "app/opening_scenes.h"
#include "app/timeline.h"
#include "assets/image.h"
#include "render/mosaic.h"

// Twice over: the logo out of white, a keyed flash, then blurred toward moving points.
// The bounds sit on rows 12, 24, 64 and 128 of the music.
const OpeningScene openingScenes[6] = {
    {0, 765, SceneKind::whiteFade, 0.0, 0.0},
    {765, 1530, SceneKind::keyedWhiteFade, 0.0, 0.0},
    {1530, 4100, SceneKind::blurredLogo, 0.005, 0.004},
    {4100, 4865, SceneKind::whiteFade, 0.0, 0.0},
    {4865, 5630, SceneKind::keyedWhiteFade, 0.0, 0.0},
    {5630, 8200, SceneKind::blurredLogo, 0.0025, 0.002},
};

namespace {

constexpr int32_t captionStartMs = 4100;
constexpr int32_t breakUpStartMs = 7400;

// The scenes index the logo as a copy of the frame; any other shape would read past it.
const uint32_t* logoPixels()
{
    if (logoImage.pixels == nullptr || logoImage.width != frameWidth || logoImage.height != frameHeight) {
        return nullptr;
    }
    return logoImage.pixels;
}

void drawScene(FrameBuffer& frame, const uint32_t* logo, int32_t m, const OpeningScene& scene)
{
    const int32_t t = m - scene.start;
    switch (scene.kind) {
    case SceneKind::whiteFade:
        drawWhiteFade(frame, logo, t);
        break;
    case SceneKind::keyedWhiteFade:
        drawKeyedWhiteFade(frame, logo, t);
        break;
    case SceneKind::blurredLogo:
        drawBlurredLogo(frame, logo, m, t, scene);
        break;
    }
}

}  // namespace

int openingSceneAt(int32_t elapsedMs)
{
    for (int row = 0; row < 6; ++row) {
        if (openingScenes[row].start <= elapsedMs && elapsedMs < openingScenes[row].end) {
            return row;
        }
    }
    return -1;
}

uint32_t breakUpBlockSize(int32_t elapsedMs)
{
    return elapsedMs > breakUpStartMs ? static_cast<uint32_t>((elapsedMs - breakUpStartMs) / 5) : 0;
}

void drawOpening(FrameBuffer& frame, int32_t elapsedMs)
{
    const uint32_t* logo = logoPixels();
    // Every row is tested; the intervals touch without overlapping, so at most one draws.
    for (const OpeningScene& scene : openingScenes) {
        if (logo != nullptr && scene.start <= elapsedMs && elapsedMs < scene.end) {
            drawScene(frame, logo, elapsedMs, scene);
        }
    }
    if (elapsedMs > captionStartMs) {
        drawCaption(frame, elapsedMs);
    }
    const uint32_t blockSize = breakUpBlockSize(elapsedMs);
    if (blockSize != 0) {
        mosaic(frame, blockSize);
    }
}
