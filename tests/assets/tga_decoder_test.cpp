/*
 * Checks Image::decodeTga on small files built by tgaFile. It covers bottom-up rows for 24- and
 * 8-bit pictures, palette lookup up to the last entry, and 32-bit pixels kept in stored order. A
 * footer after the pixels must change nothing, and a malformed file must yield a non-empty error
 * and leave the Image empty. Each three-byte pixel becomes 0x00RRGGBB with its first byte lowest,
 * so bytes 0x10 0x20 0x30 give 0x00302010.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/image.h"
#include "tests/assets/tga_fixture.h"

namespace {

std::vector<uint32_t> pixelsOf(const Image& image)
{
    // The pixel count is computed in size_t.
    return {image.pixels, image.pixels + size_t(image.width) * image.height};
}

const char* decode(Image& image, const std::vector<uint8_t>& file)
{
    return image.decodeTga(file.data(), uint32_t(file.size()));
}

// Stored bottom row first: A B, then C D on top.
const std::vector<uint8_t> twoByTwo24 = tgaFile(2, 2, 24,
                                                {
                                                    0x10, 0x20, 0x30, 0x01, 0x02, 0x03,  // stored first: the bottom row
                                                    0xAA, 0xBB, 0xCC, 0xFF, 0xFF, 0xFF,  // stored last: the top row
                                                });

TEST(TgaDecoder, TrueColourRowsComeBottomUp)
{
    Image image;
    ASSERT_EQ(decode(image, twoByTwo24), nullptr);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.depth, 24);
    // The top row comes out first. Its bytes AA BB CC become 0x00CCBBAA, and the bottom row
    // follows.
    EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{0x00CCBBAA, 0x00FFFFFF, 0x00302010, 0x00030201}));
}

TEST(TgaDecoder, FooterBehindThePixelsChangesNothing)
{
    std::vector<uint8_t> withFooter = twoByTwo24;
    // The explicit length of 26 keeps the embedded zero bytes, which a plain C-string constructor
    // would stop at.
    const std::string footer("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
    withFooter.insert(withFooter.end(), footer.begin(), footer.end());
    Image plain, footed;
    ASSERT_EQ(decode(plain, twoByTwo24), nullptr);
    ASSERT_EQ(decode(footed, withFooter), nullptr);
    EXPECT_EQ(pixelsOf(footed), pixelsOf(plain));
}

TEST(TgaDecoder, PalettisedIndicesReachTheLastEntry)
{
    // The body starts with the 256-entry palette of three bytes each, followed by one index per
    // pixel.
    std::vector<uint8_t> body(768, 0);
    body[0] = 0x11, body[1] = 0x22, body[2] = 0x33;        // entry 0
    body[765] = 0x44, body[766] = 0x55, body[767] = 0x66;  // entry 255, file bytes 783-785
    // Read top row first, indices 0, 255, 255, 0 give the expected 0x00332211, 0x00665544,
    // 0x00665544, 0x00332211.
    body.insert(body.end(), {255, 0,                       // stored first: the bottom row
                             0, 255});                     // the top row
    const std::vector<uint8_t> file = tgaFile(2, 2, 8, body);
    // The 18-byte header, 768 palette bytes and 4 indices make 790 bytes.
    ASSERT_EQ(file.size(), 786u + 4);
    Image image;
    ASSERT_EQ(decode(image, file), nullptr);
    EXPECT_EQ(image.depth, 8);
    EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{0x00332211, 0x00665544, 0x00665544, 0x00332211}));
}

TEST(TgaDecoder, ThirtyTwoBitPixelsAreKeptAsStored)
{
    const std::vector<uint8_t> file = tgaFile(1, 2, 32,
                                              {0x10, 0x20, 0x30, 0x80,  //
                                               0x01, 0x02, 0x03, 0xFF});
    Image image;
    ASSERT_EQ(decode(image, file), nullptr);
    EXPECT_EQ(image.depth, 32);
    // The stored first row stays first and the fourth byte stays on top.
    EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{0x80302010, 0xFF030201}));
}

struct Malformed {
    const char* name;
    std::vector<uint8_t> file;
};

// Works on a copy, so the shared twoByTwo24 stays whole.
std::vector<uint8_t> withoutLastByte(std::vector<uint8_t> file)
{
    file.pop_back();
    return file;
}

TEST(TgaDecoder, RefusesMalformedFilesAndStaysEmpty)
{
    // Each case is one byte or one field away from a valid file. The 4097-high case is refused
    // even though its 3 * 4097-byte body is complete, so that refusal does not rest on the body's
    // length. The palette cases give 700 bytes where 768 are needed, and 771 bytes where 768 plus
    // four indices are needed.
    const Malformed cases[] = {
        {"empty file", {}},
        {"header cut short", std::vector<uint8_t>(17, 0)},
        {"zero width", tgaFile(0, 2, 24, std::vector<uint8_t>(12, 0))},
        {"zero height", tgaFile(2, 0, 24, std::vector<uint8_t>(12, 0))},
        {"absurd width", tgaFile(65535, 1, 8, std::vector<uint8_t>(768, 0))},
        {"absurd height", tgaFile(1, 4097, 24, std::vector<uint8_t>(3 * 4097, 0))},
        {"16-bit depth", tgaFile(1, 1, 16, {0, 0})},
        {"zero depth", tgaFile(1, 1, 0, {0})},
        {"24-bit body one byte short", withoutLastByte(twoByTwo24)},
        {"32-bit body one byte short", tgaFile(1, 2, 32, std::vector<uint8_t>(7, 0))},
        {"8-bit palette cut short", tgaFile(1, 1, 8, std::vector<uint8_t>(700, 0))},
        {"8-bit indices one byte short", tgaFile(2, 2, 8, std::vector<uint8_t>(768 + 3, 0))},
        {"huge header on a tiny file", tgaFile(4096, 4096, 32, {})},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        // An Image that held a picture is emptied, not left half old.
        ASSERT_EQ(decode(image, twoByTwo24), nullptr);
        const char* error = decode(image, c.file);
        ASSERT_NE(error, nullptr);
        // The error must carry text, not just be non-null.
        EXPECT_NE(std::string(error), "");
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
    }
}

TEST(TgaDecoder, RefusesMissingData)
{
    Image image;
    // A null pointer is refused even when a length is given.
    EXPECT_NE(image.decodeTga(nullptr, 100), nullptr);
    EXPECT_EQ(image.pixels, nullptr);
}

TEST(TgaDecoder, SecondDecodeReplacesTheFirstPicture)
{
    Image image;
    ASSERT_EQ(decode(image, tgaFile(1, 1, 24, {1, 2, 3})), nullptr);
    ASSERT_EQ(decode(image, twoByTwo24), nullptr);
    EXPECT_EQ(image.width, 2);
    // Index 2 is the bottom-left pixel, which comes from the first stored bytes.
    EXPECT_EQ(image.pixels[2], 0x00302010u);
}

}  // namespace
