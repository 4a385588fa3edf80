#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A square picture of 0x00RRGGBB pixels, top row first.
struct IconPicture {
    int32_t size = 0;
    std::vector<uint32_t> pixels;
};

// The square of `cropSize` pixels at (left, top) of a picture `width` pixels wide,
// shrunk by the whole factor `cropSize / size`: each icon pixel is the rounded mean
// of the block it covers. `cropSize` is a multiple of `size`.
IconPicture shrinkSquare(const uint32_t* pixels, int32_t width, int32_t left, int32_t top, int32_t cropSize,
                         int32_t size);

// Each pixel a `factor` x `factor` block: no new colour, sharp edges.
IconPicture enlarge(const IconPicture& icon, int32_t factor);

// The picture as SVG, one rectangle per run of equal pixels in a row, on a grid of
// `size` units: the pixels themselves, drawable at any size.
std::string pixelsAsSvg(const IconPicture& icon);
