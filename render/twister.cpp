#include "render/twister.h"

#include <cmath>

#include "render/kernels.h"

namespace {

// column[w][j] = (16 * j) / w: the texture column of pixel j of a face w pixels wide.
struct FaceColumns {
    uint8_t column[33][32];
};

constexpr FaceColumns makeFaceColumns()
{
    FaceColumns table{};
    for (int width = 1; width <= 32; ++width) {
        for (int j = 0; j < width; ++j) {
            table.column[width][j] = static_cast<uint8_t>((16 * j) / width);
        }
    }
    return table;
}

constexpr FaceColumns faceColumns = makeFaceColumns();

// Draws one face of the given width from x on, shaded by its width: the 16 texels of
// its texture row are shaded once and then stretched over the face.
void drawFace(uint32_t* row, int x, int width, const uint32_t* textureRow, const RenderKernels& kernels)
{
    if (width == 0) {
        return;
    }
    uint32_t shaded[16];
    kernels.blendSpan(shaded, textureRow, 16, 0, 255 - 8 * width);
    const uint8_t* columns = faceColumns.column[width];
    for (int j = 0; j < width; ++j) {
        row[x + j] = shaded[columns[j]];
    }
}

int absolute(int value)
{
    return value < 0 ? -value : value;
}

}  // namespace

void drawTwister(FrameBuffer& frame, int32_t sceneMs, const uint32_t* const mainTextures[8],
                 const uint32_t* sideTexture)
{
    const int32_t mask = (sceneMs % 2000 >= 1500) ? 7 : 6;
    const uint32_t* mainTexture = mainTextures[(sceneMs / 2000) & mask];
    const double swayPhase = sceneMs * (1.0 / 1200);
    // The twist factor and the spin term are single precision; the angle itself is not.
    const float twist = static_cast<float>(std::sin(sceneMs * (1.0 / 1500)));
    const float spin = static_cast<float>(sceneMs);

    const RenderKernels& kernels = activeKernels();
    for (int i = 0; i < frameHeight; ++i) {
        double sway = 8.0 * std::sin(i * (1.0 / 256) + swayPhase);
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
        drawFace(row, x0, firstWidth, mainFirst ? mainRow : sideRow, kernels);
        drawFace(row, x0 + firstWidth, mainFirst ? sideWidth : mainWidth, mainFirst ? sideRow : mainRow, kernels);
    }
}
