#include "render/rotozoomer.h"

#include <cmath>

#include "render/kernels.h"

void drawRotozoomer(FrameBuffer& frame, int32_t sceneMs, const uint32_t* texture)
{
    // Pixel step (S, C) and row step (-C, S): perpendicular and of equal length.
    const int32_t s = static_cast<int32_t>(256.0 * std::sin(sceneMs * 0.0005));
    const int32_t c = static_cast<int32_t>(256.0 * std::cos(sceneMs * (1.0 / 1200)));
    const uint32_t stepS = static_cast<uint32_t>(s);
    const uint32_t stepC = static_cast<uint32_t>(c);

    // u, v: 23.9 fixed point, one texel = 512; unsigned so that they wrap modulo 2^32.
    uint32_t uRow = 4u * static_cast<uint32_t>(sceneMs);
    uint32_t vRow = 3u * static_cast<uint32_t>(sceneMs);
    const RenderKernels& kernels = activeKernels();
    for (int y = 0; y < frameHeight; ++y) {
        kernels.rotoRow(frame.pixels + y * frameWidth, texture, uRow, vRow, stepS, stepC);
        uRow -= stepC;
        vRow += stepS;
    }
}
