#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "assets/font_sheet.h"
#include "assets/text_pages.h"
#include "render/bitmap_font.h"
#include "render/frame_buffer.h"

// Stand-ins for the intro's pictures, font and text, made here so that the
// benchmarks need no decoded assets.

// A 320x240 picture with smooth gradients and hard-edged shapes, like a logo.
inline std::unique_ptr<FrameBuffer> makeLogoPicture()
{
    auto picture = std::make_unique<FrameBuffer>();
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            uint32_t r = static_cast<uint32_t>(x * 255 / 319);
            uint32_t g = static_cast<uint32_t>(y * 255 / 239);
            uint32_t b = static_cast<uint32_t>(128 + 127 * std::sin(x * 0.05 + y * 0.03));
            const int dx = x - 160;
            const int dy = y - 120;
            if (dx * dx + dy * dy < 70 * 70 || ((x / 24 + y / 24) % 5 == 0)) {
                r = 255 - r;
                b /= 4;
            }
            picture->pixels[y * frameWidth + x] = (r << 16) | (g << 8) | b;
        }
    }
    return picture;
}

inline std::vector<uint32_t> makeTexture(uint32_t seed)
{
    std::vector<uint32_t> texels(256);
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t r = i / 16;
        const uint32_t c = i % 16;
        texels[i] = ((((r ^ c) * 16 + seed * 40) & 255) << 16) | (((r * 16 + seed * 13) & 255) << 8) | ((c * 16) & 255);
    }
    return texels;
}

// A 448x32 sheet with 56 glyphs of scattered pixels over the key colour.
struct BenchFont {
    std::vector<uint32_t> sheet = std::vector<uint32_t>(448 * 32, 0);
    BitmapFont font{};

    BenchFont()
    {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 448; ++x) {
                if ((x * 7 + y * 3) % 5 < 3) {
                    sheet[y * 448 + x] = 0x00E0E0E0u + static_cast<uint32_t>(x % 8);
                }
            }
        }
        font.pixels = sheet.data();
        font.glyphSize = 8;
        font.sheetWidth = 448;
        font.sheetHeight = 32;
        font.keyColour = 0;
        std::memcpy(font.charMap, fontCharacterMap, sizeof(fontCharacterMap));
    }
};

// A full page of 13 lines of up to 39 characters.
inline std::unique_ptr<TextPage> makeFullPage()
{
    auto page = std::make_unique<TextPage>();
    std::memset(page.get(), 0, sizeof(TextPage));
    page->lineCount = 13;
    const char* text = "the quick brown fox jumps over the lazy dog 1234567890 {} ~ ! ? . # < > / ] [ * - ,";
    for (int i = 0; i < 13; ++i) {
        std::memcpy(page->lines[i], text + (i * 3) % 40, 39);
    }
    return page;
}
