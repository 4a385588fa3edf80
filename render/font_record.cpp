#include <cstring>
#include <new>

#include "assets/font_sheet.h"
#include "assets/image.h"
#include "render/bitmap_font.h"

BitmapFont* font = nullptr;

BitmapFont* buildFont(const Image& sheet)
{
    BitmapFont* record = new (std::nothrow) BitmapFont;
    if (record == nullptr) return nullptr;
    record->pixels = sheet.pixels;
    record->glyphSize = fontGlyphSize;
    record->sheetWidth = sheet.width;
    record->sheetHeight = sheet.height;
    record->keyColour = 0;
    std::memset(record->charMap, 0, sizeof record->charMap);
    // A sheet without room for every mapped glyph gets an empty map, so that
    // drawing finds no character and never reads past the sheet.
    const bool holdsEveryGlyph =
        sheet.pixels != nullptr && sheet.height >= fontGlyphSize && sheet.width >= fontGlyphCount * fontGlyphSize;
    if (holdsEveryGlyph) std::memcpy(record->charMap, fontCharacterMap, sizeof fontCharacterMap);
    return record;
}

void freeFont(BitmapFont* record)
{
    delete record;
}
