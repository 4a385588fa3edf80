#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

struct Image;

// 8x8 glyphs cut from a sheet through a character map; the key colour is never drawn.
struct BitmapFont {
    const uint32_t* pixels;  // borrowed from the sheet, 0x00RRGGBB, top row first
    int32_t glyphSize;
    int32_t sheetWidth;  // also the sheet's row stride
    int32_t sheetHeight;
    uint32_t keyColour;
    char charMap[1024];  // zero-terminated; character n is drawn with glyph n

    // Draws the character in the low 8 bits of `code` with its top-left corner at
    // (x, y), clipped to the frame.
    void drawGlyph(FrameBuffer& frame, int32_t x, int32_t y, uint32_t code) const;
};

// Copies `count` pixels, leaving each destination pixel whose source equals `key`.
void copyKeyedSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t key);

// Builds a font record over the sheet's pixels; null when it cannot be allocated.
BitmapFont* buildFont(const Image& sheet);
void freeFont(BitmapFont* record);

extern BitmapFont* font;
