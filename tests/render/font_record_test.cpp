/*
 * Checks the record buildFont makes over a decoded sheet. Over the built-in sheet, the record
 * points at the sheet's own pixels, takes the sheet's size, a glyph size of 8 and key colour 0,
 * and holds the same text as fontCharacterMap. A sheet narrower than 448 pixels or lower than 8
 * still gets a record, but with an empty map, and so does an empty image. freeFont releases every
 * record made.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "assets/font_sheet.h"
#include "assets/image.h"
#include "render/bitmap_font.h"
#include "tests/assets/tga_fixture.h"
#include "tests/render/built_in_font_fixture.h"

namespace {

TEST_F(BuiltInFont, RecordBorrowsTheSheetAndCopiesTheMap)
{
    EXPECT_EQ(record->pixels, sheet.pixels);
    EXPECT_EQ(record->glyphSize, 8);
    EXPECT_EQ(record->sheetWidth, sheet.width);
    EXPECT_EQ(record->sheetHeight, sheet.height);
    EXPECT_EQ(record->keyColour, 0u);
    EXPECT_STREQ(record->charMap, fontCharacterMap);
}

TEST(FontRecord, SheetTooSmallForTheMapGetsNoCharacters)
{
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"one glyph short", 440, 8}, {"a band too low", 448, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image sheet;
        // The 24-bit TGA holds width x height x 3 zero bytes, enough for decodeTga to accept it.
        const auto tga = tgaFile(c.width, c.height, 24, std::vector<uint8_t>(size_t(c.width) * c.height * 3, 0));
        ASSERT_EQ(sheet.decodeTga(tga.data(), uint32_t(tga.size())), nullptr);
        BitmapFont* record = buildFont(sheet);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->charMap, "");
        freeFont(record);
    }
    Image empty;
    BitmapFont* record = buildFont(empty);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->charMap, "");
    freeFont(record);
}

}  // namespace
