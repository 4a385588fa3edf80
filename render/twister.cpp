#include "render/twister.h"

#include <cmath>

#include "render/blend.h"

namespace {

// Draws one face of width w from x on, texture row textureRow, shaded by its width.
void drawFace(uint32_t* row, int x, int width, const uint32_t* textureRow)
{
    const int32_t weight = 255 - 8 * width;
    for (int j = 0; j < width; ++j) {
        row[x + j] = blendColour(textureRow[(16 * j) / width], 0, weight);
    }
}

int absolute(int value)
{
    return value < 0 ? -value : value;
}

}  // namespace

void drawTwister(FrameBuffer& frame, int32_t t, const uint32_t* const mainTextures[8], const uint32_t* sideTexture)
{
    const int32_t mask = (t % 2000 >= 1500) ? 7 : 6;
    const uint32_t* mainTexture = mainTextures[(t / 2000) & mask];
    const double time = t;
    const double swayPhase = time * 0.0008333333333333334;
    // The twist factor and the spin term are single precision; the angle itself is not.
    const float twist = static_cast<float>(std::sin(time * 0.0006666666666666666));
    const float spin = static_cast<float>(t);

    for (int i = 0; i < frameHeight; ++i) {
        double sway = 8.0 * std::sin(i * 0.00390625 + swayPhase);
        sway = sway < -1.0 ? -1.0 : (sway > 1.0 ? 1.0 : sway);
        const int centre = static_cast<int>(160.0 + 64.0 * sway);

        const double angle = (i * static_cast<double>(twist) * 32.0 + static_cast<double>(spin)) * 0.001;
        const int c = static_cast<int>(32.0 * std::cos(angle));
        const int s = static_cast<int>(32.0 * std::sin(angle));
        const int mainWidth = absolute(c);
        const int sideWidth = absolute(s);
        const int textureRow = 16 * ((i / 2) % 16);
        const uint32_t* mainRow = mainTexture + textureRow;
        const uint32_t* sideRow = sideTexture + textureRow;

        // Zero counts as positive: with equal signs the main face is on the left.
        const bool mainFirst = (c >= 0) == (s >= 0);
        const int firstWidth = mainFirst ? mainWidth : sideWidth;
        const int x0 = centre - (mainWidth + sideWidth) / 2;
        uint32_t* row = frame.pixels + i * frameWidth;
        drawFace(row, x0, firstWidth, mainFirst ? mainRow : sideRow);
        drawFace(row, x0 + firstWidth, mainFirst ? sideWidth : mainWidth, mainFirst ? sideRow : mainRow);
    }
}
