#pragma once

#include <cstdint>

// What the built-in font sheet holds, for the font and for the generator that draws
// it: square glyphs side by side along its top band, in the order of this map.
inline constexpr int32_t fontGlyphSize = 8;

// Positions 43, 47 and 48 hold glyphs (a face, arrows up and down) that a space
// stands for and that are therefore never drawn.
inline constexpr char fontCharacterMap[] = "abcdefghijklmnopqrstuvwxyz1234567890~}{!?.# <>/  ][*'\"-,";
inline constexpr int32_t fontGlyphCount = sizeof fontCharacterMap - 1;
