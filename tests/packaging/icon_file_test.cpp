/*
 * Builds an icon from one 2-pixel and one 256-pixel picture with a fake PNG encoder, then reads
 * back the header, the directory and each image at the offset the directory gives.
 */
#include "tools/generators/icongen/icon_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

uint32_t read16(const std::vector<uint8_t>& bytes, size_t at)
{
    // Little-endian reads through at(), so a file that is too short fails the test instead of
    // reading past its end.
    return bytes.at(at) | bytes.at(at + 1) << 8;
}

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

// A stand-in for the PNG encoder: its bytes name the picture's size.
std::vector<uint8_t> fakePng(const IconPicture& picture)
{
    // Always four bytes, so the PNG's length is known: 256 gives 0x89, 'P', 1, 0.
    return {0x89, 'P', static_cast<uint8_t>(picture.size >> 8), static_cast<uint8_t>(picture.size)};
}

// A 2x2 bitmap (rows bottom-up, opaque, a mask row padded to 4 bytes), then a
// 256-pixel PNG (its size written as 0): the directory points at each whole image.
TEST(IconFile, SmallSizesAreMaskedBitmapsAndLargeOnesPngInTheDirectory)
{
    const IconPicture small{2, {0x112233, 0x445566, 0x778899, 0xAABBCC}};
    const IconPicture large{256, std::vector<uint32_t>(256 * 256)};
    const std::vector<uint8_t> ico = iconFile({small, large}, 64, fakePng);

    ASSERT_EQ(read16(ico, 0), 0u);
    ASSERT_EQ(read16(ico, 2), 1u);
    ASSERT_EQ(read16(ico, 4), 2u);
    // The 6-byte header, then one 16-byte directory entry per picture: 6 + 32 = 38.
    const size_t bitmapAt = 6 + 2 * 16;
    // A 40-byte info header, 2x2 pixels of 4 bytes, and two mask rows of one bit per pixel padded
    // to 4 bytes each: 64 in all, so the PNG starts at 102 and the file ends at 106.
    const uint32_t bitmapBytes = 40 + 2 * 2 * 4 + 2 * 4;
    struct Entry {
        uint8_t side;
        uint32_t bytes;
        uint32_t offset;
    };
    const Entry entries[] = {{2, bitmapBytes, bitmapAt}, {0, 4, bitmapAt + bitmapBytes}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const size_t at = 6 + 16 * i;
        EXPECT_EQ(ico[at], entries[i].side);
        EXPECT_EQ(ico[at + 1], entries[i].side);
        EXPECT_EQ(read16(ico, at + 4), 1u);
        EXPECT_EQ(read16(ico, at + 6), 32u);
        EXPECT_EQ(read32(ico, at + 8), entries[i].bytes);
        EXPECT_EQ(read32(ico, at + 12), entries[i].offset);
    }
    EXPECT_EQ(ico.size(), bitmapAt + bitmapBytes + 4);

    EXPECT_EQ(read32(ico, bitmapAt), 40u);
    EXPECT_EQ(read32(ico, bitmapAt + 4), 2u);
    EXPECT_EQ(read32(ico, bitmapAt + 8), 4u);  // colour rows and mask rows
    EXPECT_EQ(read16(ico, bitmapAt + 14), 32u);
    const size_t pixelsAt = bitmapAt + 40;
    // Row 1 is stored first, and each pixel gains an alpha byte of 0xFF.
    const uint32_t bottomUp[] = {0xFF778899, 0xFFAABBCC, 0xFF112233, 0xFF445566};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read32(ico, pixelsAt + 4 * i), bottomUp[i]) << "pixel " << i;
    }
    // All mask bits zero leave every pixel visible.
    for (size_t at = pixelsAt + 16; at < pixelsAt + 24; ++at) {
        EXPECT_EQ(ico[at], 0) << "mask byte " << at - pixelsAt - 16;
    }
    EXPECT_EQ(std::vector<uint8_t>(ico.end() - 4, ico.end()), fakePng(large));
}

}  // namespace
