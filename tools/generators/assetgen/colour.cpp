/*
 * Colour helpers on 0xRRGGBB words that clamp each channel to 0..255, plus a hash noise that turns
 * integer coordinates and a seed into a value in -1..1.
 */
#include <algorithm>
#include <cmath>

#include "tools/generators/assetgen/pictures.h"

namespace {

int channel(uint32_t colour, int shift)
{
    return int(colour >> shift & 0xFF);
}

int clampByte(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

}  // namespace

uint32_t rgb(int r, int g, int b)
{
    return uint32_t(std::clamp(r, 0, 255)) << 16 | uint32_t(std::clamp(g, 0, 255)) << 8 |
           uint32_t(std::clamp(b, 0, 255));
}

uint32_t mixColour(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    // Each channel rounds to the nearest value: mixing 0x000000 with 0xFF0000 at t = 0.5 gives
    // 127.5, so the result is 0x800000.
    for (int shift : {16, 8, 0})
        out |= uint32_t(clampByte(channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t)) << shift;
    return out;
}

uint32_t scaleColour(uint32_t colour, double factor)
{
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= uint32_t(clampByte(channel(colour, shift) * factor)) << shift;
    return out;
}

double noise(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // The low 16 bits, 0..65535, divided by 32767.5 span 0..2, and subtracting 1 shifts that to
    // -1..1.
    return double(h & 0xFFFF) / 32767.5 - 1.0;
}
