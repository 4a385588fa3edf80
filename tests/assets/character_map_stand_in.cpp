#include "assets/bitmap_font.h"

// Stands in for the map that ships with glyph drawing, while that is not
// part of this tree; the build leaves it out once assets/bitmap_font.cpp exists.
const char fontCharacterMap[57] = "abcdefghijklmnopqrstuvwxyz1234567890~}{!?.# <>/  ][*'\"-,";
