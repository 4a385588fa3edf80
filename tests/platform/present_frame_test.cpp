/*
 * Creates a display on the fake platform and checks what presentFrame writes into the surface:
 * each 0x00RRGGBB frame pixel converted to the surface's depth, rows placed at the surface pitch
 * with the padding untouched, and the frame scaled into whole-pixel blocks. The fake fills the
 * surface with 0xEE and pads each row by padding bytes, so a byte the conversion must not reach
 * still reads 0xEE, and presented counts the frames shown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/fake/fake_platform.h"

namespace {

struct DepthCase {
    int32_t desktopDepth;
    std::vector<uint8_t> firstPixel;  // of frame value 0x00123456
    std::vector<uint8_t> secondRow;   // first pixel of row 1, frame value 0x00FFFFFF
};

// 16 bits is 5-6-5: red 0x12 >> 3 = 2, green 0x34 >> 2 = 13 and blue 0x56 >> 3 = 10 make 0x11AA,
// stored low byte first; 15 bits is 5-5-5, where green 0x34 >> 3 = 6 gives 0x08CA and white is
// 0x7FFF with the top bit clear.
const DepthCase depthCases[] = {
    {32, {0x56, 0x34, 0x12, 0x00}, {0xFF, 0xFF, 0xFF, 0x00}},
    {24, {0x56, 0x34, 0x12}, {0xFF, 0xFF, 0xFF}},
    {16, {0xAA, 0x11}, {0xFF, 0xFF}},
    {15, {0xCA, 0x08}, {0xFF, 0x7F}},
};

constexpr int32_t padding = 6;

class Present : public ::testing::Test {
protected:
    // Opens a windowed display at the given desktop depth and marks the first pixel of rows 0 and
    // 1; frame keeps these between calls.
    void open(int32_t depth)
    {
        resetFakePlatform();
        fakePlatform.desktopDepth = depth;
        fakePlatform.surfacePitchPadding = padding;
        display.createDisplay(nullptr);
        frame.pixels[0] = 0x00123456;
        frame.pixels[frameWidth] = 0x00FFFFFF;
    }
    void TearDown() override { display.destroyDisplay(); }
    Display display;
    FrameBuffer frame = {};
};

TEST_F(Present, ConvertsToTheDesktopDepthAtTheSurfacesPitch)
{
    for (const DepthCase& c : depthCases) {
        open(c.desktopDepth);
        EXPECT_EQ(display.presentFrame(frame), 0);
        const std::vector<uint8_t>& bytes = fakePlatform.surfaceBytes;
        // The bytes one frame row takes at this depth; the pitch must exceed it by exactly the
        // padding, so row 1 is looked for at the pitch and not at the row's width.
        const size_t rowBytes = c.firstPixel.size() * frameWidth;
        const size_t pitch = static_cast<size_t>(fakePlatform.surfacePitch);
        ASSERT_EQ(pitch, rowBytes + padding);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.firstPixel.size()), c.firstPixel)
            << c.desktopDepth;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + pitch, bytes.begin() + pitch + c.secondRow.size()), c.secondRow)
            << c.desktopDepth;
        // The padding after row 0 must keep the fake's fill.
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + rowBytes, bytes.begin() + pitch),
                  std::vector<uint8_t>(padding, 0xEE))
            << c.desktopDepth;
        EXPECT_EQ(fakePlatform.presented, 1) << c.desktopDepth;
        display.destroyDisplay();
    }
}

TEST_F(Present, FailedLockSkipsTheFrame)
{
    open(32);
    // The lock fails after creation, so the frame is dropped: a nonzero result, nothing presented
    // and the first byte untouched.
    fakePlatform.lockFails = true;
    EXPECT_NE(display.presentFrame(frame), 0);
    EXPECT_EQ(fakePlatform.presented, 0);
    EXPECT_EQ(fakePlatform.surfaceBytes[0], 0xEE);
}

TEST_F(Present, DepthWithoutConversionShowsTheSurfaceUnchanged)
{
    // An 8-bit desktop has no conversion, yet the frame still counts as presented and every byte
    // keeps the fill.
    open(8);
    EXPECT_EQ(display.presentFrame(frame), 0);
    EXPECT_EQ(fakePlatform.presented, 1);
    EXPECT_EQ(fakePlatform.surfaceBytes, std::vector<uint8_t>(fakePlatform.surfaceBytes.size(), 0xEE));
}

struct ScaledCase {
    const char* name;
    int32_t pixelScale;
    int32_t fullscreen;
    std::vector<int32_t> modeDepths;
    int32_t scale;      // of the picture on the surface
    int32_t left, top;  // where the frame's first pixel lands
};

// In a window and in a full-screen mode of the scaled size the picture fills the surface from 0,
// 0. In 1024x768, 3 is the largest whole scale for 320x240 (1024 / 320 = 3, 768 / 240 = 3.2),
// leaving borders of (1024 - 960) / 2 = 32 and (768 - 720) / 2 = 24.
const ScaledCase scaledCases[] = {
    {"window at scale 3", 3, 0, {}, 3, 0, 0},
    {"full screen at scale 2", 2, 1, {32}, 2, 0, 0},
    // Every mode refused: the desktop-sized chain of 1024x768 shows scale 3, centred.
    {"full screen without a mode", 2, 1, {}, 3, 32, 24},
};

// The last pixel of the frame's first row and the first of its second row, 0x00FFFFFF
// and 0x00123456, seen as blocks on the surface; black just outside the picture.
TEST_F(Present, ScaledSurfacesShowTheFrameAsWholePixelBlocks)
{
    for (const ScaledCase& c : scaledCases) {
        resetFakePlatform();
        fakePlatform.desktopDepth = 32;
        pixelScale = c.pixelScale;
        fullscreen = c.fullscreen;
        fakePlatform.modeDepths = c.modeDepths;
        display.createDisplay(nullptr);
        frame.pixels[frameWidth - 1] = 0x00FFFFFF;
        frame.pixels[frameWidth] = 0x00123456;
        display.presentFrame(frame);
        const int32_t pitch = fakePlatform.surfacePitch;
        // Reads a 32-bit little-endian pixel at column x of row y, stepping rows by the surface
        // pitch; every case runs at desktop depth 32.
        const auto pixel = [&](int32_t x, int32_t y) {
            const uint8_t* p = fakePlatform.surfaceBytes.data() + static_cast<size_t>(y) * pitch + x * 4;
            return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
        };
        const int32_t n = c.scale;
        // The picture's last surface column: with left 32 at scale 3, 32 + frameWidth * 3 - 1.
        const int32_t right = c.left + frameWidth * n - 1;
        for (int32_t dy = 0; dy < n; ++dy) {
            for (int32_t dx = 0; dx < n; ++dx) {
                EXPECT_EQ(pixel(right - dx, c.top + dy), 0x00FFFFFFu) << c.name;
                EXPECT_EQ(pixel(c.left + dx, c.top + n + dy), 0x00123456u) << c.name;
            }
        }
        // The frame's second-to-last pixel of row 0 is zero, so the column just left of the white
        // block must be black, which fixes that block's width at n.
        EXPECT_EQ(pixel(right - n, c.top), 0u) << c.name;
        // Only the centred case has a border to check.
        if (c.left > 0) {
            EXPECT_EQ(pixel(c.left - 1, c.top + n), 0u) << c.name << ": black left of the picture";
            EXPECT_EQ(pixel(right + 1, c.top), 0u) << c.name << ": black right of the picture";
            EXPECT_EQ(pixel(c.left, c.top - 1), 0u) << c.name << ": black above the picture";
        }
        display.destroyDisplay();
    }
}

}  // namespace
