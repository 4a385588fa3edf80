#include <gtest/gtest.h>

#include <vector>

#include "render/pixel_conversion.h"
#include "render_fixtures.h"

namespace {

struct ValueCase {
    uint32_t pixel;
    int32_t depth;
    std::vector<uint8_t> bytes;  // little-endian surface pixel
};

TEST(ConvertFrame, PixelValues)
{
    const ValueCase cases[] = {
        {0x00FFFFFF, 16, {0xFF, 0xFF}},       {0x00FFFFFF, 15, {0xFF, 0x7F}},
        {0x00FFFFFF, 24, {0xFF, 0xFF, 0xFF}}, {0x00808080, 16, {0x10, 0x84}},
        {0x00808080, 15, {0x10, 0x42}},       {0x00123456, 16, {0xAA, 0x11}},
        {0x00123456, 15, {0xCA, 0x08}},       {0x00123456, 24, {0x56, 0x34, 0x12}},
        {0x00070307, 16, {0, 0}},             {0x00070307, 15, {0, 0}},
        {0xFF000000, 16, {0, 0}},             {0xFF000000, 15, {0, 0}},
        {0xFF000000, 24, {0, 0, 0}},          {0xFF000000, 32, {0, 0, 0, 0xFF}},
        {0x12345678, 32, {0x78, 0x56, 0x34, 0x12}},
    };
    for (SimdLevel level : runnableLevels()) {
        LevelScope scope(level);
        for (const ValueCase& c : cases) {
            auto frame = makeFrame(c.pixel);
            const int32_t bytesPerPixel = static_cast<int32_t>(c.bytes.size());
            std::vector<uint8_t> surface(static_cast<size_t>(framePixelCount) * bytesPerPixel, 0xEE);
            convertFrame(*frame, surface.data(), frameWidth, frameHeight, frameWidth * bytesPerPixel, c.depth);
            for (int i = 0; i < framePixelCount; i += 1 + i % 97) {
                for (int b = 0; b < bytesPerPixel; ++b) {
                    ASSERT_EQ(surface[i * bytesPerPixel + b], c.bytes[b])
                        << simdLevelName(level) << " " << std::hex << c.pixel << std::dec << " depth " << c.depth
                        << " pixel " << i << " byte " << b;
                }
            }
        }
    }
}

// Every level writes the same bytes as the portable one, on whole frames of any values.
TEST(ConvertFrame, EveryLevelEqualsThePortableForm)
{
    const int32_t depths[] = {15, 16, 24, 32};
    for (int32_t depth : depths) {
        const int32_t bytesPerPixel = (depth + 1) / 8;
        const int32_t pitch = frameWidth * bytesPerPixel + 12;
        for (uint32_t seed = 0; seed < 4; ++seed) {
            const auto frame = makeRandomFrame(seed);
            std::vector<uint8_t> reference(static_cast<size_t>(pitch) * frameHeight, 0xEE);
            {
                LevelScope scope(SimdLevel::portable);
                convertFrame(*frame, reference.data(), frameWidth, frameHeight, pitch, depth);
            }
            for (SimdLevel level : runnableLevels()) {
                LevelScope scope(level);
                std::vector<uint8_t> surface(reference.size(), 0xEE);
                convertFrame(*frame, surface.data(), frameWidth, frameHeight, pitch, depth);
                ASSERT_EQ(surface, reference) << simdLevelName(level) << " depth " << depth;
            }
        }
    }
}

// The bytes between a row's pixels and the next row stay untouched; each row starts
// at a multiple of the pitch.
TEST(ConvertFrame, PitchGapsStayUntouched)
{
    auto frame = makeRandomFrame(17);
    const int32_t pitch = 1000;  // 960 bytes of 24-bit pixels, 40 spare
    std::vector<uint8_t> surface(static_cast<size_t>(pitch) * frameHeight, 0xEE);
    convertFrame(*frame, surface.data(), frameWidth, frameHeight, pitch, 24);
    for (int y = 0; y < frameHeight; ++y) {
        const uint32_t last = pixelAt(*frame, frameWidth - 1, y);
        EXPECT_EQ(surface[y * pitch + 957], static_cast<uint8_t>(last));
        EXPECT_EQ(surface[y * pitch + 959], static_cast<uint8_t>(last >> 16));
        for (int b = 960; b < pitch; ++b) {
            ASSERT_EQ(surface[y * pitch + b], 0xEE) << "row " << y << " byte " << b;
        }
    }
}

TEST(ConvertFrame, OtherDepthsWriteNothing)
{
    auto frame = makeRandomFrame(1);
    const int32_t depths[] = {8, 0, -1, 17, 23, 25, 31, 33, INT32_MIN, INT32_MAX};
    for (int32_t depth : depths) {
        std::vector<uint8_t> surface(static_cast<size_t>(framePixelCount) * 4, 0xEE);
        convertFrame(*frame, surface.data(), frameWidth, frameHeight, frameWidth * 4, depth);
        EXPECT_EQ(surface, std::vector<uint8_t>(surface.size(), 0xEE)) << depth;
    }
}

struct GeometryCase {
    int32_t width;
    int32_t height;
    int32_t pitch;
    int32_t depth;
};

// Surfaces of any geometry: the frame is read without gaps and never past its 76800
// pixels, and nothing is written outside height rows of pitch bytes (the sanitizer
// build sees any stray access; the surface is exactly that large).
TEST(ConvertFrame, AnyGeometryStaysInsideFrameAndSurface)
{
    const GeometryCase cases[] = {
        {640, 480, 2560, 32}, {640, 480, 1920, 24}, {640, 480, 1280, 16}, {1, 1, 4, 32},
        {320, 240, 100, 32},  {320, 240, 1, 24},    {100, 1000, 400, 32}, {76801, 1, 76801 * 2, 15},
        {0, 240, 1280, 32},   {320, 0, 1280, 32},   {-5, 240, 1280, 32},  {320, -1, 1280, 32},
        {320, 240, 0, 32},    {320, 240, -1280, 32}, {INT32_MAX, 2, 64, 16}, {3, INT32_MAX / 1024, 4, 15},
    };
    const auto frame = makeRandomFrame(23);
    for (SimdLevel level : runnableLevels()) {
        LevelScope scope(level);
        for (const GeometryCase& c : cases) {
            const int64_t bytes = c.height > 0 && c.pitch > 0 ? static_cast<int64_t>(c.height) * c.pitch : 1;
            std::vector<uint8_t> surface(static_cast<size_t>(bytes), 0xEE);
            convertFrame(*frame, surface.data(), c.width, c.height, c.pitch, c.depth);
            if (c.width == 640 && c.depth == 32) {
                // Surface row y shows frame pixels 640y .. 640y + 639; rows past 119 keep their bytes.
                EXPECT_EQ(surface[(10 * 640 + 5) * 4], static_cast<uint8_t>(frame->pixels[10 * 640 + 5]));
                EXPECT_EQ(surface[(119 * 640 + 639) * 4], static_cast<uint8_t>(frame->pixels[framePixelCount - 1]));
                EXPECT_EQ(surface[120 * 2560], 0xEE);
            }
        }
    }
}

}  // namespace
