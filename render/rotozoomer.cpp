#include "render/rotozoomer.h"

#include <cmath>

void drawRotozoomer(FrameBuffer& frame, int32_t t, const uint32_t* texture)
{
    const double time = t;
    // Pixel step (S, C) and row step (-C, S): perpendicular and of equal length.
    const int32_t s = static_cast<int32_t>(256.0 * std::sin(time * 0.0005));
    const int32_t c = static_cast<int32_t>(256.0 * std::cos(time * 0.0008333333333333334));
    const uint32_t stepS = static_cast<uint32_t>(s);
    const uint32_t stepC = static_cast<uint32_t>(c);

    // u, v: 23.9 fixed point, one texel = 512; unsigned so that they wrap modulo 2^32.
    uint32_t uRow = 4u * static_cast<uint32_t>(t);
    uint32_t vRow = 3u * static_cast<uint32_t>(t);
    uint32_t* out = frame.pixels;
    for (int y = 0; y < frameHeight; ++y) {
        uint32_t u = uRow;
        uint32_t v = vRow;
        for (int x = 0; x < frameWidth; ++x) {
            u += stepS;
            v += stepC;
            out[x] = texture[((v >> 5) & 0xF0u) | ((u >> 9) & 0x0Fu)];
        }
        out += frameWidth;
        uRow -= stepC;
        vRow += stepS;
    }
}
