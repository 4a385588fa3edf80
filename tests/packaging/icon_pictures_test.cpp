/*
 * Checks three picture helpers on tiny hand-made inputs: shrinkSquare averages blocks of a square
 * cut from a larger picture, enlarge repeats each pixel as a block, and pixelsAsSvg emits one
 * rectangle per run of equal pixels within a row.
 */
#include "tools/generators/icongen/icon_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A 6x4 picture: the square of 4 at (1, 0) holds four 2x2 blocks of known sums.
// clang-format off
const std::vector<uint32_t> picture = {
    0xFFFFFF, 0x000000, 0x000002, 0x102030, 0x102030, 0xFFFFFF,
    0xFFFFFF, 0x000000, 0x000001, 0x102030, 0x102030, 0xFFFFFF,
    0xFFFFFF, 0x0000FF, 0x0000FF, 0xFF0000, 0x000000, 0xFFFFFF,
    0xFFFFFF, 0x0000FF, 0x0000FE, 0x000000, 0x000000, 0xFFFFFF,
};
// clang-format on

TEST(ShrinkSquare, EachPixelIsTheRoundedMeanOfItsBlockPerChannel)
{
    // The 4-pixel square at column 1, row 0 of the 6-wide picture, shrunk to 2 a side, so each
    // output pixel averages a 2x2 block.
    const IconPicture icon = shrinkSquare(picture.data(), 6, 1, 0, 4, 2);
    ASSERT_EQ(icon.size, 2);
    struct {
        int index;
        uint32_t expected;
        const char* why;
    } cases[] = {
        {0, 0x000001, "blue 3 / 4 rounds to 1"},
        {1, 0x102030, "a uniform block keeps its colour"},
        {2, 0x0000FF, "blue 1019 / 4 rounds up to 255"},
        {3, 0x400000, "red 255 / 4 rounds to 64, the other channels stay apart"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(icon.pixels[c.index], c.expected) << c.why;
    }
}

TEST(Enlarge, EachPixelBecomesAUniformBlock)
{
    const IconPicture small{2, {1, 2, 3, 4}};
    const IconPicture big = enlarge(small, 3);
    ASSERT_EQ(big.size, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Each big pixel takes the small one at (x / 3, y / 3): column 1 of row 4 maps to
            // small pixel 1 * 2 + 0 = 2.
            EXPECT_EQ(big.pixels[y * 6 + x], small.pixels[(y / 3) * 2 + x / 3]) << x << "," << y;
        }
    }
}

TEST(PixelsAsSvg, OneRectanglePerRunOfEqualPixelsInARow)
{
    // Equal colours merge only when adjacent in one row: 0x111111 starting row 0 and ending row 2
    // stays two rectangles, as do the two 0x010203 pixels split by another colour.
    const IconPicture icon{3,
                           {0x111111, 0x111111, 0x222222, 0x333333, 0x333333, 0x333333, 0x010203, 0x111111, 0x010203}};
    const std::string svg = pixelsAsSvg(icon);
    EXPECT_NE(svg.find("viewBox=\"0 0 3 3\""), std::string::npos);
    const std::string expectedRects =
        "<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" fill=\"#111111\"/>\n"
        "<rect x=\"2\" y=\"0\" width=\"1\" height=\"1\" fill=\"#222222\"/>\n"
        "<rect x=\"0\" y=\"1\" width=\"3\" height=\"1\" fill=\"#333333\"/>\n"
        "<rect x=\"0\" y=\"2\" width=\"1\" height=\"1\" fill=\"#010203\"/>\n"
        "<rect x=\"1\" y=\"2\" width=\"1\" height=\"1\" fill=\"#111111\"/>\n"
        "<rect x=\"2\" y=\"2\" width=\"1\" height=\"1\" fill=\"#010203\"/>\n"
        "</svg>\n";
    ASSERT_GE(svg.size(), expectedRects.size());
    // Only the tail is compared; the header is left to the viewBox check.
    EXPECT_EQ(svg.substr(svg.size() - expectedRects.size()), expectedRects);
}

}  // namespace
