#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "assets/font_sheet.h"
#include "render/bitmap_font.h"

// A one-band sheet of 56 glyphs: pixel (r, c) of glyph n is 0x00NN0RCC with NN = n + 1,
// except where (r + c) % 5 == 4, which holds the key colour 0.
struct FontFixture {
    std::vector<uint32_t> sheet = std::vector<uint32_t>(448 * 8);
    BitmapFont font{};

    FontFixture()
    {
        for (uint32_t n = 0; n < 56; ++n) {
            for (uint32_t r = 0; r < 8; ++r) {
                for (uint32_t c = 0; c < 8; ++c) {
                    sheet[r * 448 + n * 8 + c] = glyphPixel(n, r, c);
                }
            }
        }
        font.pixels = sheet.data();
        font.glyphSize = 8;
        font.sheetWidth = 448;
        font.sheetHeight = 8;
        font.keyColour = 0;
        std::memcpy(font.charMap, fontCharacterMap, sizeof(fontCharacterMap));
    }

    static uint32_t glyphPixel(uint32_t n, uint32_t r, uint32_t c)
    {
        return (r + c) % 5 == 4 ? 0 : ((n + 1) << 16) | (r << 8) | c;
    }
};
