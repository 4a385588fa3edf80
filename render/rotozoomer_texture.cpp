#include "assets/image.h"
#include "render/rotozoomer.h"

void drawRotozoomer(FrameBuffer& frame, int32_t sceneMs)
{
    // A texture that failed to decode leaves the cleared frame black.
    if (rotoTexture.pixels == nullptr || rotoTexture.width < 16 || rotoTexture.height < 16) {
        return;
    }
    drawRotozoomer(frame, sceneMs, rotoTexture.pixels);
}
