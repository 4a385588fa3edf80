/*
 * Tests drawGlyph with the FontFixture sheet, whose pixels encode the glyph number, row and
 * column, so a wrong or shifted glyph shows up. Each case draws into a frame filled with the
 * background colour, and expectGlyphAt compares every pixel of the frame. The cases cover clipping
 * at each edge and at the extremes of int32_t, which character codes select which glyph, and
 * copyKeyedSpan's handling of the key.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "font_fixture.h"
#include "render_fixtures.h"

namespace {

// Glyph pixels have a top byte of 0 and the key is 0, so this colour can be mistaken for neither.
constexpr uint32_t background = 0xFF00FF00;

// What a frame shows after glyph n is drawn at (gx, gy) over the background: every
// non-key glyph pixel that falls inside the frame, nothing else.
void expectGlyphAt(const FrameBuffer& frame, int n, int64_t gx, int64_t gy)
{
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            // 64-bit differences keep y - INT32_MIN and similar from overflowing.
            const int64_t r = y - gy;
            const int64_t c = x - gx;
            uint32_t expected = background;
            if (n >= 0 && r >= 0 && r < 8 && c >= 0 && c < 8) {
                const uint32_t texel = FontFixture::glyphPixel(n, static_cast<uint32_t>(r), static_cast<uint32_t>(c));
                // A key texel leaves the background showing through.
                expected = texel != 0 ? texel : background;
            }
            ASSERT_EQ(pixelAt(frame, x, y), expected)
                << "glyph at (" << gx << ", " << gy << "), pixel " << x << ", " << y;
        }
    }
}

// 312 + 8 = 320 is the last x where all eight columns fit: 313 clips one column, 319 keeps one,
// and 320 and -8 draw nothing. Rows 232 to 240 and -7 to -8 do the same for y, and the int32_t
// extremes must draw nothing.
TEST(DrawGlyph, ClipsAgainstEveryEdge)
{
    // clang-format off
    const int32_t positions[][2] = {
        {0, 0},    {312, 100}, {313, 100}, {319, 100}, {320, 100}, {-8, 100},  {-7, 100},        {-1, 100},
        {50, 232}, {50, 233},  {50, 239},  {50, 240},  {50, -7},   {50, -8},   {50, -3},         {-7, -7},
        {319, 239}, {-3, 236}, {INT32_MAX, 0}, {INT32_MIN, 0}, {0, INT32_MAX}, {0, INT32_MIN}, {INT32_MIN, INT32_MIN},
    };
    // clang-format on
    FontFixture fixture;
    for (const auto& position : positions) {
        auto frame = makeFrame(background);
        // With 'a' at glyph 0, 'k' is glyph 10.
        fixture.font.drawGlyph(*frame, position[0], position[1], 'k');
        expectGlyphAt(*frame, 10, position[0], position[1]);
    }
}

struct CharacterCase {
    uint32_t code;
    int glyph;  // -1: nothing drawn
};

TEST(DrawGlyph, CharactersSelectTheirGlyphs)
{
    // Letters select the same glyph in either case. Higher bits are ignored, so 0x141 and
    // 0xFFFFFF61 act as 'A' and 'a', and 0x100 acts as code 0, which draws nothing.
    const CharacterCase cases[] = {
        {'a', 0},  {'A', 0},  {0x141, 0}, {0xFFFFFF61, 0}, {'Z', 25},   {'z', 25}, {'1', 26},  {'0', 35},
        {'~', 36}, {'}', 37}, {'{', 38},  {'!', 39},       {'#', 42},   {'<', 44}, {'/', 46},  {']', 49},
        {'[', 50}, {'*', 51}, {'\'', 52}, {'"', 53},       {'-', 54},   {',', 55}, {'?', 40},  {'.', 41},
        {'>', 45}, {' ', -1}, {':', -1},  {0, -1},         {0x100, -1}, {'@', -1}, {'\n', -1},
    };
    FontFixture fixture;
    for (const CharacterCase& c : cases) {
        auto frame = makeFrame(background);
        fixture.font.drawGlyph(*frame, 40, 30, c.code);
        expectGlyphAt(*frame, c.glyph, 40, 30);
    }
    // Every code from 0x80 to 0xFF draws nothing.
    for (uint32_t code = 0x80; code <= 0xFF; ++code) {
        auto frame = makeFrame(background);
        fixture.font.drawGlyph(*frame, 40, 30, code);
        expectGlyphAt(*frame, -1, 40, 30);
    }
}

// Whole 32-bit values are compared with the key, so 0xFF000000 is copied even though its low bytes
// equal the key 0.
TEST(CopyKeyedSpan, KeepsDestinationOnlyWhereSourceIsTheKey)
{
    const uint32_t source[] = {0, 1, 0xFF000000, 0, 0x00FFFFFF, 7};
    uint32_t destination[] = {10, 11, 12, 13, 14, 15};
    copyKeyedSpan(destination, source, 6, 0);
    const uint32_t expected[] = {10, 1, 0xFF000000, 13, 0x00FFFFFF, 7};
    EXPECT_EQ(std::memcmp(destination, expected, sizeof(expected)), 0);

    // With key 7, the zeros now overwrite 10 and 13, and the trailing 7 leaves the 7 already in
    // place.
    copyKeyedSpan(destination, source, 6, 7);  // another key: 7 is skipped, 0 is copied
    const uint32_t second[] = {0, 1, 0xFF000000, 0, 0x00FFFFFF, 7};
    EXPECT_EQ(std::memcmp(destination, second, sizeof(second)), 0);

    uint32_t untouched[] = {5};
    // A count of 0 writes nothing.
    copyKeyedSpan(untouched, source + 1, 0, 0);
    EXPECT_EQ(untouched[0], 5u);
}

}  // namespace
