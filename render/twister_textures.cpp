#include "assets/image.h"
#include "render/twister.h"

namespace {

// Stands in for a texture that failed to decode: its faces are drawn black.
const uint32_t blackTexture[256] = {};

const uint32_t* texelsOf(const Image& image)
{
    return (image.pixels != nullptr && image.width >= 16 && image.height >= 16) ? image.pixels : blackTexture;
}

}  // namespace

void drawTwister(FrameBuffer& frame, int32_t sceneMs)
{
    const uint32_t* mainTextures[8];
    for (int k = 0; k < 8; ++k) {
        mainTextures[k] = texelsOf(twisterTextures[k]);
    }
    drawTwister(frame, sceneMs, mainTextures, texelsOf(twisterSideTexture));
}
