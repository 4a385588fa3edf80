#include <cmath>

#include "tools/generators/assetgen/pictures.h"

namespace {

constexpr int size = 16;

// The portrait's regions: . background, h hair, b brow, s skin, e eye,
// n nose shadow, d neck in the chin's shadow, k cheek, m mouth, j jacket, c shirt.
constexpr const char* portrait[size] = {
    "................", ".....hhhhhh.....", "....hhhhhhhh....", "...hhhhhhhhhh...",
    "..hhbbbssbbbhh..", "..hseeesseeesh..", "..hsssssnssssh..", "...ssssnnssss...",
    "...skssssssks...", "....ssmmmmss....", ".....ssssss.....", "......dddd......",
    "...jjjccccjjj...", "..jjjjjccjjjjj..", ".jjjjjjccjjjjjj.", ".jjjjjjccjjjjjj.",
};

constexpr int eyeRow = 5;
constexpr int eyeColumns[2] = {4, 9};  // each eye is three pixels wide

// Light comes from the top left: 1.0 in the middle, brighter toward it.
double light(int x, int y)
{
    // A few steps only, as a pixel artist would shade by hand.
    return 1.0 + 0.035 * std::round(6.0 * ((7.5 - x) + (7.5 - y)) / 15.0);
}

uint32_t regionColour(char region, int x, int y)
{
    switch (region) {
    case 'h': {
        // A highlight streak runs across the hair.
        const double streak = std::exp(-std::pow((x - y) - 1.5, 2) / 3.0);
        return mixColour(scaleColour(rgb(0x8A, 0x4A, 0x1C), light(x, y)), rgb(0xE8, 0xA8, 0x50), 0.55 * streak);
    }
    case 'b':
        return rgb(0x4A, 0x26, 0x10);
    case 's':
        return scaleColour(rgb(0xE0, 0xAC, 0x84), light(x, y));
    case 'e':
        return rgb(0xF4, 0xF4, 0xF0);
    case 'n':
        return scaleColour(rgb(0xC0, 0x88, 0x64), light(x, y));
    case 'd':
        return rgb(0xB4, 0x7C, 0x5C);
    case 'k':
        return rgb(0xEC, 0x94, 0x80);
    case 'm':
        return x == 6 || x == 9 ? rgb(0x9C, 0x40, 0x38) : rgb(0x7C, 0x24, 0x24);
    case 'j':
        return scaleColour(rgb(0x3C, 0x7A, 0x3A), light(x, y) * (1.0 - 0.05 * (y - 12)));
    case 'c':
        return scaleColour(rgb(0xEC, 0xEC, 0xE4), light(x, y) * 0.95);
    default: {
        // Eight bands with a checker dither between them.
        const double depth = std::floor((y + 0.5 * ((x + y) % 2)) / 2.0) / 7.0;
        return mixColour(rgb(0x14, 0x30, 0x88), rgb(0x30, 0x5C, 0xD0), depth);
    }
    }
}

}  // namespace

// Frame k looks from left (pupil 0) to right (pupil 2) in half-pixel steps.
std::vector<Picture> twisterFrames()
{
    constexpr double pupilOfFrame[8] = {1.0, 0.5, 0.0, 0.5, 1.0, 1.5, 2.0, 1.5};
    const uint32_t pupil = rgb(0x18, 0x20, 0x40);
    std::vector<Picture> frames;
    for (double pupilAt : pupilOfFrame) {
        Picture frame{size, size, std::vector<uint32_t>(size * size)};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                frame.pixels[size_t(y) * size + x] = regionColour(portrait[y][x], x, y);
        for (int left : eyeColumns) {
            for (int i = 0; i < 3; ++i) {
                // A pupil between two pixels darkens both, each three quarters.
                const double cover = std::fmin(1.0, std::fmax(0.0, 1.5 - 1.5 * std::fabs(i - pupilAt)));
                uint32_t& pixel = frame.pixels[size_t(eyeRow) * size + left + i];
                pixel = mixColour(pixel, pupil, cover);
            }
        }
        frames.push_back(frame);
    }
    return frames;
}
