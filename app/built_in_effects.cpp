#include "app/built_in_effects.h"

#include "assets/image.h"
#include "render/bitmap_font.h"
#include "render/rotozoomer.h"
#include "render/text_flyer.h"
#include "render/twister.h"

namespace {

// Stands in for a texture that failed to decode: its faces are drawn black.
const uint32_t blackTexture[256] = {};

bool holdsTexture(const Image& image)
{
    return image.pixels != nullptr && image.width >= 16 && image.height >= 16;
}

const uint32_t* texelsOf(const Image& image)
{
    return holdsTexture(image) ? image.pixels : blackTexture;
}

}  // namespace

void drawRotozoomer(FrameBuffer& frame, int32_t sceneMs)
{
    // A texture that failed to decode leaves the cleared frame black.
    if (!holdsTexture(rotoTexture)) {
        return;
    }
    drawRotozoomer(frame, sceneMs, rotoTexture.pixels);
}

void drawTwister(FrameBuffer& frame, int32_t sceneMs)
{
    const uint32_t* mainTextures[8];
    for (int k = 0; k < 8; ++k) {
        mainTextures[k] = texelsOf(twisterTextures[k]);
    }
    drawTwister(frame, sceneMs, mainTextures, texelsOf(twisterSideTexture));
}

void drawTextPage(FrameBuffer& frame, const TextPage& page, float progress, float phase)
{
    if (font != nullptr) {
        drawTextPage(frame, page, progress, phase, *font);
    }
}
