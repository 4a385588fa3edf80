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
        {0x00FFFFFF, 16, {0xFF, 0xFF}},
        {0x00FFFFFF, 15, {0xFF, 0x7F}},
        {0x00FFFFFF, 24, {0xFF, 0xFF, 0xFF}},
        {0x00808080, 16, {0x10, 0x84}},
        {0x00808080, 15, {0x10, 0x42}},
        {0x00123456, 16, {0xAA, 0x11}},
        {0x00123456, 15, {0xCA, 0x08}},
        {0x00123456, 24, {0x56, 0x34, 0x12}},
        {0x00070307, 16, {0, 0}},
        {0x00070307, 15, {0, 0}},
        {0xFF000000, 16, {0, 0}},
        {0xFF000000, 15, {0, 0}},
        {0xFF000000, 24, {0, 0, 0}},
        {0xFF000000, 32, {0, 0, 0, 0xFF}},
        {0x12345678, 32, {0x78, 0x56, 0x34, 0x12}},
    };
    for (SimdLevel level : runnableSimdLevels()) {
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
            ASSERT_TRUE(everyLevelEqualsPortable([&] {
                std::vector<uint8_t> surface(static_cast<size_t>(pitch) * frameHeight, 0xEE);
                convertFrame(*frame, surface.data(), frameWidth, frameHeight, pitch, depth);
                return surface;
            })) << "depth "
                << depth;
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

// Surfaces of any geometry: the frame is never read past its 76800 pixels, and nothing is written outside height rows
// of pitch bytes (the sanitizer build sees any stray access; the surface is exactly that large).
TEST(ConvertFrame, AnyGeometryStaysInsideFrameAndSurface)
{
    const GeometryCase cases[] = {
        {640, 480, 2560, 32}, {640, 480, 1920, 24},  {640, 480, 1280, 16},   {1, 1, 4, 32},
        {320, 240, 100, 32},  {320, 240, 1, 24},     {100, 1000, 400, 32},   {76801, 1, 76801 * 2, 15},
        {0, 240, 1280, 32},   {320, 0, 1280, 32},    {-5, 240, 1280, 32},    {320, -1, 1280, 32},
        {320, 240, 0, 32},    {320, 240, -1280, 32}, {INT32_MAX, 2, 64, 16}, {3, INT32_MAX / 1024, 4, 15},
    };
    const auto frame = makeRandomFrame(23);
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        for (const GeometryCase& c : cases) {
            const int64_t bytes = c.height > 0 && c.pitch > 0 ? static_cast<int64_t>(c.height) * c.pitch : 1;
            std::vector<uint8_t> surface(static_cast<size_t>(bytes), 0xEE);
            convertFrame(*frame, surface.data(), c.width, c.height, c.pitch, c.depth);
            if (c.width == 640 && c.depth == 32) {
                // Doubled: surface pixel (x, y) shows frame pixel (x / 2, y / 2), down to the last row.
                EXPECT_EQ(surface[(21 * 640 + 11) * 4], static_cast<uint8_t>(pixelAt(*frame, 5, 10)));
                EXPECT_EQ(surface[(479 * 640 + 639) * 4], static_cast<uint8_t>(frame->pixels[framePixelCount - 1]));
            }
        }
    }
}

// The surface pixel of a frame value, little-endian, as the conversion table has it;
// returns its byte count.
int32_t surfacePixel(uint32_t p, int32_t depth, uint8_t* out)
{
    const uint32_t r = (p >> 16) & 0xFF;
    const uint32_t g = (p >> 8) & 0xFF;
    const uint32_t b = p & 0xFF;
    uint32_t value = p;
    if (depth == 24) {
        value = p & 0xFFFFFF;
    } else if (depth == 16) {
        value = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    } else if (depth == 15) {
        value = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    }
    const int32_t bytes = (depth + 1) / 8;
    for (int32_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return bytes;
}

struct ScaleCase {
    int32_t width;
    int32_t height;
    int32_t scale;
    int32_t left, top;          // where the frame's first shown pixel lands
    int32_t cropLeft, cropTop;  // frame columns and rows left out (surfaces smaller than the frame)
};

// clang-format off
const ScaleCase scaleCases[] = {
    {320, 240, 1, 0, 0, 0, 0},       {640, 480, 2, 0, 0, 0, 0},       {960, 720, 3, 0, 0, 0, 0},
    {1280, 960, 4, 0, 0, 0, 0},      {2560, 1920, 8, 0, 0, 0, 0},     {1024, 768, 3, 32, 24, 0, 0},
    {800, 600, 2, 80, 60, 0, 0},     {1920, 1080, 4, 320, 60, 0, 0},  {1366, 768, 3, 203, 24, 0, 0},
    {639, 479, 1, 159, 119, 0, 0},   {3000, 250, 1, 1340, 5, 0, 0},   {300, 200, 1, 0, 0, 10, 20},
    {321, 239, 1, 0, 0, 0, 0},       {1, 1, 1, 0, 0, 159, 119},       {2000, 100, 1, 840, 0, 0, 70},
};
// clang-format on

// Every surface pixel, worked out one by one from the case's placement: the frame
// pixel it shows, or black; bytes beyond the row's pixels keep the marker 0xEE.
std::vector<uint8_t> expectedSurface(const FrameBuffer& frame, const ScaleCase& c, int32_t pitch, int32_t depth)
{
    const int32_t bytesPerPixel = (depth + 1) / 8;
    std::vector<uint8_t> surface(static_cast<size_t>(pitch) * c.height, 0xEE);
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const int32_t fx = x < c.left ? -1 : (x - c.left) / c.scale + c.cropLeft;
            const int32_t fy = y < c.top ? -1 : (y - c.top) / c.scale + c.cropTop;
            const bool inside = fx >= 0 && fx < frameWidth && fy >= 0 && fy < frameHeight;
            surfacePixel(inside ? pixelAt(frame, fx, fy) : 0, depth,
                         surface.data() + static_cast<size_t>(y) * pitch + x * bytesPerPixel);
        }
    }
    return surface;
}

TEST(ConvertFrame, ScalesByWholePixelsCentredWithBlackAround)
{
    const auto frame = makeRandomFrame(5);
    for (const ScaleCase& c : scaleCases) {
        EXPECT_EQ(frameScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
        for (int32_t depth : {15, 16, 24, 32}) {
            for (int32_t padding : {0, 5}) {
                const int32_t pitch = c.width * ((depth + 1) / 8) + padding;
                const std::vector<uint8_t> expected = expectedSurface(*frame, c, pitch, depth);
                for (SimdLevel level : runnableSimdLevels()) {
                    LevelScope scope(level);
                    // Stale bytes where the black goes, so that leaving it out shows.
                    std::vector<uint8_t> surface(expected.size(), 0xEE);
                    convertFrame(*frame, surface.data(), c.width, c.height, pitch, depth);
                    ASSERT_TRUE(surface == expected) << simdLevelName(level) << " " << c.width << "x" << c.height
                                                     << " depth " << depth << " pitch " << pitch;
                }
            }
        }
    }
}

// The repetition kernel at every count and repeat the conversion can hand it, against
// the plain form: runs end exactly where they should, nothing is written beyond.
TEST(ConvertFrame, EveryLevelRepeatsPixelsAlike)
{
    const auto frame = makeRandomFrame(8);
    for (int32_t scale = 2; scale <= 9; ++scale) {
        const int32_t width = frameWidth * scale + 3;
        const int32_t height = frameHeight * scale + 1;
        const int32_t pitch = width * 4;
        auto convert = [&] {
            std::vector<uint8_t> surface(static_cast<size_t>(pitch) * height, 0xEE);
            convertFrame(*frame, surface.data(), width, height, pitch, 32);
            return surface;
        };
        ASSERT_EQ(convert()[static_cast<size_t>(pitch) * (height - 1) - 4], 0) << "black right of the picture";
        ASSERT_TRUE(everyLevelEqualsPortable(convert)) << "scale " << scale;
    }
}

}  // namespace

// The canvas's bytes: red first, blue third, and alpha 255 whatever the top byte held.
TEST(ConvertFrameToRgba, PixelValues)
{
    struct RgbaCase {
        uint32_t pixel;
        uint8_t bytes[4];
    };
    const RgbaCase cases[] = {
        {0x00123456, {0x12, 0x34, 0x56, 0xFF}}, {0xFF000000, {0, 0, 0, 0xFF}},
        {0x7F0000FF, {0, 0, 0xFF, 0xFF}},       {0x00FF0000, {0xFF, 0, 0, 0xFF}},
        {0x00FFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        for (const RgbaCase& c : cases) {
            auto frame = makeFrame(c.pixel);
            std::vector<uint8_t> rgba(static_cast<size_t>(framePixelCount) * 4, 0xEE);
            convertFrameToRgba(*frame, rgba.data());
            for (int i = 0; i < framePixelCount; i += 1 + i % 89) {
                for (int b = 0; b < 4; ++b) {
                    ASSERT_EQ(rgba[4 * i + b], c.bytes[b]) << simdLevelName(level) << " " << std::hex << c.pixel
                                                           << std::dec << " pixel " << i << " byte " << b;
                }
            }
        }
    }
}

TEST(ConvertFrameToRgba, EveryLevelEqualsThePortableForm)
{
    for (uint32_t seed = 0; seed < 4; ++seed) {
        const auto frame = makeRandomFrame(seed);
        ASSERT_TRUE(everyLevelEqualsPortable([&] {
            std::vector<uint8_t> rgba(static_cast<size_t>(framePixelCount) * 4, 0xEE);
            convertFrameToRgba(*frame, rgba.data());
            return rgba;
        })) << "seed "
            << seed;
    }
}
