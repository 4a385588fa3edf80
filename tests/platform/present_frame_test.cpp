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

const DepthCase depthCases[] = {
    {32, {0x56, 0x34, 0x12, 0x00}, {0xFF, 0xFF, 0xFF, 0x00}},
    {24, {0x56, 0x34, 0x12}, {0xFF, 0xFF, 0xFF}},
    {16, {0xAA, 0x11}, {0xFF, 0xFF}},
    {15, {0xCA, 0x08}, {0xFF, 0x7F}},
};

constexpr int32_t padding = 6;

class Present : public ::testing::Test {
protected:
    void open(int32_t depth) {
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

TEST_F(Present, ConvertsToTheDesktopDepthAtTheSurfacesPitch) {
    for (const DepthCase& c : depthCases) {
        open(c.desktopDepth);
        EXPECT_EQ(display.presentFrame(frame), 0);
        const std::vector<uint8_t>& bytes = fakePlatform.surfaceBytes;
        const size_t rowBytes = c.firstPixel.size() * frameWidth;
        const size_t pitch = static_cast<size_t>(fakePlatform.surfacePitch);
        ASSERT_EQ(pitch, rowBytes + padding);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.firstPixel.size()), c.firstPixel)
            << c.desktopDepth;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + pitch, bytes.begin() + pitch + c.secondRow.size()),
                  c.secondRow)
            << c.desktopDepth;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + rowBytes, bytes.begin() + pitch),
                  std::vector<uint8_t>(padding, 0xEE))
            << c.desktopDepth;
        EXPECT_EQ(fakePlatform.presented, 1) << c.desktopDepth;
        display.destroyDisplay();
    }
}

TEST_F(Present, FailedLockSkipsTheFrame) {
    open(32);
    fakePlatform.lockFails = true;
    EXPECT_NE(display.presentFrame(frame), 0);
    EXPECT_EQ(fakePlatform.presented, 0);
    EXPECT_EQ(fakePlatform.surfaceBytes[0], 0xEE);
}

TEST_F(Present, DepthWithoutConversionShowsTheSurfaceUnchanged) {
    open(8);
    EXPECT_EQ(display.presentFrame(frame), 0);
    EXPECT_EQ(fakePlatform.presented, 1);
    EXPECT_EQ(fakePlatform.surfaceBytes, std::vector<uint8_t>(fakePlatform.surfaceBytes.size(), 0xEE));
}

}  // namespace
