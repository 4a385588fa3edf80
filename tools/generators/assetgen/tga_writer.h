#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Writers for the two TGA layouts the intro reads. Pixels are given top row
// first (0x00RRGGBB) and stored bottom row first, as the reader expects.

enum class Footer { none, tga2 };

std::vector<uint8_t> trueColourTga(int width, int height, const std::vector<uint32_t>& pixels, Footer footer);

// 256-entry palette of 24-bit colours; unused entries are black.
using Palette = std::array<uint32_t, 256>;

std::vector<uint8_t> palettisedTga(int width, int height, const Palette& palette, const std::vector<uint8_t>& indices);

// Builds a palette of the distinct colours of `pictures`, in ascending order,
// so that the result depends only on the colours used.
Palette paletteOf(const std::vector<std::vector<uint32_t>>& pictures, int* used);

std::vector<uint8_t> indicesIn(const Palette& palette, int used, const std::vector<uint32_t>& picture);
