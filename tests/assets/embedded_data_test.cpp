/*
 * Checks the files built into the program. Every one ends in a zero byte followed by a four-byte
 * little-endian copy of its length. The pictures, decoded through Image::decodeTga, have the
 * expected sizes, colours and colour counts, and the page text splits into fifteen pages of known
 * line counts. embeddedFile hands back a data pointer and a length. storedLength and decodeInto
 * are the shared helpers the tests build on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "assets/embedded.h"
#include "assets/image.h"
#include "assets/text_pages.h"

namespace {

constexpr uint32_t logoBackground = 0x00151618;
constexpr uint32_t fontInk = 0x00D2BEAD;

// Their contents and sizes are the generators' (assets_data_matches_generator); the
// pictures' own tests below decode them.
const EmbeddedName builtInFiles[] = {
    EmbeddedName::roto,     EmbeddedName::side,     EmbeddedName::pages,    EmbeddedName::logo,
    EmbeddedName::font,     EmbeddedName::twister0, EmbeddedName::twister1, EmbeddedName::twister2,
    EmbeddedName::twister3, EmbeddedName::twister4, EmbeddedName::twister5, EmbeddedName::twister6,
    EmbeddedName::twister7,
};

// The trailer starts one byte past the data, skipping the terminating zero. Its four bytes are
// read lowest first, so bytes 0x10 0x27 0x00 0x00 give 10000.
uint32_t storedLength(const EmbeddedFile& file)
{
    const uint8_t* trailer = file.data + file.length + 1;
    return uint32_t(trailer[0]) | uint32_t(trailer[1]) << 8 | uint32_t(trailer[2]) << 16 | uint32_t(trailer[3]) << 24;
}

// Each listed file must be present, non-empty and zero-terminated, and its trailer must repeat its
// length.
TEST(EmbeddedFiles, HaveTheirTrailers)
{
    for (const EmbeddedName name : builtInFiles) {
        // Failures inside the loop are tagged with the file's enum value as an integer.
        SCOPED_TRACE(int(name));
        const EmbeddedFile file = embeddedFile(name);
        ASSERT_NE(file.data, nullptr);
        ASSERT_GT(file.length, 0u);
        EXPECT_EQ(file.data[file.length], 0);
        EXPECT_EQ(storedLength(file), file.length);
    }
    // The module is written by its own tool; whatever it holds carries the trailer.
    const EmbeddedFile module = embeddedFile(EmbeddedName::module);
    // The module is held to the terminator and the trailer only; no non-empty check is made for
    // it.
    EXPECT_EQ(module.data[module.length], 0);
    EXPECT_EQ(storedLength(module), module.length);
}

// decodeTga returns null on success and an error text otherwise. A failing ASSERT here leaves only
// this helper, so the calling test goes on with an empty Image.
void decodeInto(Image& image, EmbeddedName name)
{
    const EmbeddedFile file = embeddedFile(name);
    ASSERT_EQ(image.decodeTga(file.data, file.length), nullptr);
}

TEST(EmbeddedPictures, LogoStandsOnItsBackground)
{
    Image logo;
    decodeInto(logo, EmbeddedName::logo);
    ASSERT_EQ(logo.width, 320);
    ASSERT_EQ(logo.height, 240);
    const uint32_t* p = logo.pixels;
    // In row-major order these are the top-left, top-right, bottom-left and bottom-right pixels of
    // the 320 by 240 picture.
    for (uint32_t corner : {p[0], p[319], p[239 * 320], p[239 * 320 + 319]})
        EXPECT_EQ(corner, logoBackground);
    // The keyed flash whitens every pixel with a blue of 32 or more: that must
    // be the metal, and whatever keeps its colour must be near black.
    int metal = 0;
    for (int i = 0; i < 320 * 240; ++i) {
        // The mask keeps bits 5 to 7 of the low byte, so any blue of 32 or more counts as metal; a
        // blue of 0x1F falls through to the near-black check.
        if ((p[i] & 0xE0) != 0) {
            ++metal;
            continue;
        }
        // A pixel that is not metal must have all three channels below 32.
        EXPECT_LT(std::max({p[i] >> 16 & 0xFF, p[i] >> 8 & 0xFF, p[i] & 0xFF}), 32u) << i;
    }
    // More than a tenth of the picture, 7680 pixels, must be metal.
    EXPECT_GT(metal, 320 * 240 / 10);
}

TEST(EmbeddedPictures, FontSheetIsInkOnBlack)
{
    Image sheet;
    decodeInto(sheet, EmbeddedName::font);
    ASSERT_EQ(sheet.width, 448);
    ASSERT_EQ(sheet.height, 32);
    for (int i = 0; i < 448 * 32; ++i)
        ASSERT_TRUE(sheet.pixels[i] == 0 || (i < 448 * 8 && sheet.pixels[i] == fontInk)) << i;
    // The 56 glyphs sit side by side as 8 by 8 cells along the top band (56 * 8 = 448), glyph g
    // starting at column g * 8. Each glyph needs at least four inked pixels.
    for (int glyph = 0; glyph < 56; ++glyph) {
        int ink = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ink += sheet.pixels[y * 448 + glyph * 8 + x] != 0;
        EXPECT_GT(ink, 3) << "glyph " << glyph;
    }
}

TEST(EmbeddedPictures, PortraitFramesDifferOnlyInTheEyes)
{
    Image frames[8];
    for (int i = 0; i < 8; ++i)
        decodeInto(frames[i], EmbeddedName(int(EmbeddedName::twister0) + i));
    // Copies the 16 pixels of row y of one frame into a vector so that whole rows compare in a
    // single expectation.
    const auto row = [&](int frame, int y) {
        return std::vector<uint32_t>(frames[frame].pixels + y * 16, frames[frame].pixels + y * 16 + 16);
    };
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(frames[i].width, 16);
        ASSERT_EQ(frames[i].height, 16);
        for (int y = 0; y < 16; ++y) {
            // Row 5 is the only row allowed to differ from frame 0.
            if (y != 5) {
                EXPECT_EQ(row(i, y), row(0, y)) << "frame " << i << " row " << y;
            }
        }
    }
    // Centred, half left, left, half right, right: five different looks.
    const int looks[] = {0, 1, 2, 5, 6};
    // With a < b, each of the ten pairs among the five looks is compared once.
    for (int a : looks) {
        for (int b : looks) {
            if (a < b) {
                EXPECT_NE(row(a, 5), row(b, 5)) << a << " and " << b;
            }
        }
    }
    // The remaining frames repeat looks: frame 4 reuses frame 0's row, 3 reuses 1 and 7 reuses 5.
    EXPECT_EQ(row(4, 5), row(0, 5));
    EXPECT_EQ(row(3, 5), row(1, 5));
    EXPECT_EQ(row(7, 5), row(5, 5));
    // One palette for all frames, so the twister can change frames freely.
    for (int i = 1; i < 8; ++i) {
        const EmbeddedFile a = embeddedFile(EmbeddedName::twister0);
        const EmbeddedFile b = embeddedFile(EmbeddedName(int(EmbeddedName::twister0) + i));
        // Bytes 18 onward, past the 18-byte header, hold the 768-byte palette of an 8-bit picture.
        EXPECT_EQ(std::memcmp(a.data + 18, b.data + 18, 768), 0) << i;
    }
}

// The pictures are drawn to a colour budget each; the portrait frames share
// theirs, so their colours are counted together.
TEST(EmbeddedPictures, KeepToTheirNumberOfColours)
{
    // Each case names its pictures, the files that share one budget, and the exact number of
    // distinct 32-bit pixel values they must use.
    const struct {
        const char* pictures;
        std::vector<EmbeddedName> files;
        size_t colours;
    } cases[] = {
        {"roto", {EmbeddedName::roto}, 79},
        {"side", {EmbeddedName::side}, 30},
        {"logo", {EmbeddedName::logo}, 251},
        {"font", {EmbeddedName::font}, 2},
        {"portrait frames",
         {EmbeddedName::twister0, EmbeddedName::twister1, EmbeddedName::twister2, EmbeddedName::twister3,
          EmbeddedName::twister4, EmbeddedName::twister5, EmbeddedName::twister6, EmbeddedName::twister7},
         63},
    };
    for (const auto& c : cases) {
        std::set<uint32_t> colours;
        for (const EmbeddedName name : c.files) {
            Image image;
            decodeInto(image, name);
            // The set drops repeated values, so its size is the number of distinct colours across
            // all files in the case.
            colours.insert(image.pixels, image.pixels + image.width * image.height);
        }
        EXPECT_EQ(colours.size(), c.colours) << c.pictures;
    }
}

TEST(EmbeddedPictures, TexturesAreSixteenSquare)
{
    for (EmbeddedName name : {EmbeddedName::roto, EmbeddedName::side}) {
        Image image;
        decodeInto(image, name);
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 16);
    }
}

TEST(EmbeddedText, SplitsIntoTheFifteenPages)
{
    // splitPages fills the shared pageCount and pages. The cast relies on the zero terminator
    // checked above to end the text.
    splitPages(reinterpret_cast<const char*>(embeddedFile(EmbeddedName::pages).data));
    ASSERT_EQ(pageCount, 15u);
    const int expected[15] = {13, 9, 7, 10, 8, 9, 9, 10, 6, 9, 6, 1, 1, 7, 7};
    size_t longest = 0;
    int emptyLines[15] = {};
    for (int n = 0; n < 15; ++n) {
        EXPECT_EQ(pages[n].lineCount, expected[n]) << "page " << n;
        for (int i = 0; i < pages[n].lineCount; ++i) {
            longest = std::max(longest, std::strlen(pages[n].lines[i]));
            emptyLines[n] += pages[n].lines[i][0] == 0;
        }
    }
    // Across all pages, the longest line must be 38 characters.
    EXPECT_EQ(longest, 38u);
    for (int n = 0; n < 15; ++n)
        EXPECT_EQ(emptyLines[n], n == 4 ? 1 : 0) << "page " << n;
}

}  // namespace
