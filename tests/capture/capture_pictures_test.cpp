/*
 * Tests the capture path. readCaptureSize and placementForSize fit the frame into an output
 * picture, and parseCaptureRequest reads a command line. toYCbCr and Yuv420Converter prepare
 * pictures for video, and videoBitrateCap sizes the bit rate. PngEncoder and PngFolderWriter write
 * PNG frames, which are read back through decodeOurPng, a minimal decoder for exactly one PNG
 * layout. The folder tests write into the dir of the ScratchFolder fixture.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/frame_buffer.h"
#include "tests/capture/scratch_folder.h"
#include "capture/capture_request.h"
#include "capture/encoder_process.h"
#include "media/frame_placement.h"
#include "media/png_encoder.h"
#include "media/png_folder_writer.h"
#include "media/yuv420_converter.h"

namespace {

TEST(CaptureSize, TheFrameSitsAtTheLargestEvenScaleCentredWithEvenOffsets)
{
    // Each expectation lists width, height, scale, left and top. With the 320x240 frame, 1080p
    // allows 6 across but only 4.5 down, so the scale is 4; left is (1920 - 1280) / 2 = 320 and
    // top is (1080 - 960) / 2 = 60.
    const struct {
        const char* size;
        FramePlacement expected;
    } cases[] =
        {
            {"1080p", {1920, 1080, 4, 320, 60}},     {"2160p", {3840, 2160, 8, 640, 120}},  // x9 would fit: odd, so x8
            {"720p", {1280, 720, 2, 320, 120}},      {"1440p", {2560, 1440, 6, 320, 0}},
            {"640x480", {640, 480, 2, 0, 0}},        {"7680x4320", {7680, 4320, 18, 960, 0}},
            {"962x722", {962, 722, 2, 160, 120}},     // x3 fits: odd, so x2; 161 and 121 rounded down
            {"1922x1080", {1922, 1080, 4, 320, 60}},  // centred would be 321
            {"2000x1000", {2000, 1000, 4, 360, 20}},
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        int32_t width = 0;
        int32_t height = 0;
        std::string error;
        ASSERT_TRUE(readCaptureSize(c.size, width, height, error)) << error;
        EXPECT_EQ(placementForSize(width, height), c.expected);
    }
}

TEST(CaptureSize, RefusedSizesSayWhy)
{
    // Both sides must be even and within 640x480 to 7680x4320. Anything other than two plain
    // numbers joined by x is refused as not WIDTHxHEIGHT, including a sign, a third part or a
    // six-digit side.
    const struct {
        const char* size;
        const char* mentions;
    } cases[] = {
        {"1921x1080", "odd side"},
        {"1920x1081", "odd side"},
        {"638x480", "outside 640x480 to 7680x4320"},
        {"640x478", "outside"},
        {"7682x4320", "outside"},
        {"7680x4322", "outside"},
        {"99999x480", "outside"},
        {"1080i", "not WIDTHxHEIGHT"},
        {"1920*1080", "not WIDTHxHEIGHT"},
        {"1920x", "not WIDTHxHEIGHT"},
        {"x1080", "not WIDTHxHEIGHT"},
        {"-640x480", "not WIDTHxHEIGHT"},
        {"640x480x2", "not WIDTHxHEIGHT"},
        {"999999x480", "not WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        int32_t width = 0;
        int32_t height = 0;
        std::string error;
        EXPECT_FALSE(readCaptureSize(c.size, width, height, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Splits on single spaces. A trailing space adds no empty word, but two spaces in a row do.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = std::min(line.find(' ', at), line.size());
        out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

TEST(CaptureSize, TheCommandLineGivesScaleOrSize)
{
    // A request with neither --size nor --scale gets scale 1, which is 320x240 with no bars.
    // --size may also be written with =, and it is refused when combined with --scale or given to
    // an audio capture.
    const struct {
        const char* line;
        FramePlacement placement;  // width 0: refused
    } cases[] = {
        {"video --from 0 --seconds 1 --fps 30 --out v.mp4", {320, 240, 1, 0, 0}},
        {"video --from 0 --seconds 1 --fps 30 --out v.mp4 --scale 3", {960, 720, 3, 0, 0}},
        {"video --from 0 --seconds 1 --fps 30 --out v.mp4 --size 2160p", {3840, 2160, 8, 640, 120}},
        {"video --from 0 --seconds 1 --fps 30 --size=1080p --out frames", {1920, 1080, 4, 320, 60}},
        {"frame --at 0 --out f.png --size 1280x720", {1280, 720, 2, 320, 120}},
        {"video --from 0 --seconds 1 --fps 30 --out v.mp4 --size 1080p --scale 2", {}},
        {"audio --from 0 --seconds 1 --out s.wav --size 1080p", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CaptureRequest request;
        std::string error;
        ASSERT_EQ(parseCaptureRequest(words(c.line), request, error), c.placement.width != 0) << error;
        if (c.placement.width != 0) {
            EXPECT_EQ(request.placement, c.placement);
        }
    }
}

TEST(CaptureMp4, ColoursBecomeBt709LimitedRange)
{
    // 0x00RRGGBB -> Y', Cb, Cr as BT.709 tabulates them for 8 bits.
    const struct {
        uint32_t rgb;
        YCbCr expected;
    } cases[] = {
        {0x000000, {16, 128, 128}},   {0xFFFFFF, {235, 128, 128}}, {0x808080, {126, 128, 128}},
        {0xFF0000, {63, 102, 240}},   {0x00FF00, {173, 42, 26}},   {0x0000FF, {32, 240, 118}},
        {0xFFFF00, {219, 16, 138}},   {0x00FFFF, {188, 154, 16}},  {0xFF00FF, {78, 214, 230}},
        {0xAA123456, {57, 146, 112}},  // the top byte carries no colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rgb);
        const YCbCr got = toYCbCr(c.rgb);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.cb, c.expected.cb);
        EXPECT_EQ(got.cr, c.expected.cr);
    }
}

// A frame of distinct colours next to each other, so that any mixing shows.
const FrameBuffer& stripedFrame()
{
    // Built once on first use. The colour index (x + 3 * row) % 7 makes horizontal neighbours
    // differ by 1 and vertical ones by 3, so each 2x2 block holds four different colours.
    static FrameBuffer frame = [] {
        FrameBuffer made;
        const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00, 0x123456};
        for (int i = 0; i < framePixelCount; ++i) {
            made.pixels[i] = colours[(i % frameWidth + 3 * (i / frameWidth)) % 7];
        }
        return made;
    }();
    return frame;
}

// Reads the three planes of a 4:2:0 picture: full-size Y, then Cb and Cr at a quarter size each,
// starting at width * height and at width * height * 5 / 4. One chroma sample covers a 2x2 pixel
// block.
struct Planes {
    const std::vector<uint8_t>& bytes;
    int32_t width;
    int32_t height;
    uint8_t y(int32_t x, int32_t row) const { return bytes[row * width + x]; }
    uint8_t cb(int32_t x, int32_t row) const { return bytes[width * height + row / 2 * width / 2 + x / 2]; }
    uint8_t cr(int32_t x, int32_t row) const { return bytes[width * height * 5 / 4 + row / 2 * width / 2 + x / 2]; }
};

TEST(CaptureMp4, AtAnEvenScaleEveryPixelKeepsItsColourAndTheBarsAreBlack)
{
    // An even scale puts every 2x2 chroma block inside one enlarged frame pixel. With even
    // offsets, each block also lies wholly inside or wholly outside the frame, so every pixel's
    // chroma must match its own colour exactly.
    for (const FramePlacement& placement : {placementForSize(1920, 1080), placementForScale(2)}) {
        SCOPED_TRACE(placement.width);
        Yuv420Converter converter(placement);
        const std::vector<uint8_t>& bytes = converter.convert(stripedFrame());
        ASSERT_EQ(bytes.size(), static_cast<size_t>(placement.width) * placement.height * 3 / 2);
        const Planes planes{bytes, placement.width, placement.height};
        for (int32_t row = 0; row < placement.height; ++row) {
            for (int32_t x = 0; x < placement.width; ++x) {
                const int32_t fx = x - placement.left;
                const int32_t fy = row - placement.top;
                const bool inside =
                    fx >= 0 && fy >= 0 && fx < frameWidth * placement.scale && fy < frameHeight * placement.scale;
                // Pixels in the bars outside the frame must be black: Y' 16 with neutral chroma
                // 128.
                const YCbCr expected =
                    inside ? toYCbCr(stripedFrame().pixels[fy / placement.scale * frameWidth + fx / placement.scale])
                           : YCbCr{16, 128, 128};
                ASSERT_EQ(planes.y(x, row), expected.y) << x << "," << row;
                ASSERT_EQ(planes.cb(x, row), expected.cb) << x << "," << row;
                ASSERT_EQ(planes.cr(x, row), expected.cr) << x << "," << row;
            }
        }
    }
}

TEST(CaptureMp4, AtScaleOneEachChromaSampleIsTheMeanOfItsFourPixels)
{
    Yuv420Converter converter(placementForScale(1));
    const std::vector<uint8_t>& bytes = converter.convert(stripedFrame());
    const Planes planes{bytes, frameWidth, frameHeight};
    // The top left pixel of 2x2 blocks, each of four different colours.
    for (const auto& [x, row] : {std::pair{0, 0}, {2, 0}, {318, 238}, {100, 50}}) {
        int32_t cb = 0;
        int32_t cr = 0;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            const YCbCr pixel = toYCbCr(stripedFrame().pixels[(row + dy) * frameWidth + x + dx]);
            EXPECT_EQ(planes.y(x + dx, row + dy), pixel.y);
            cb += pixel.cb;
            cr += pixel.cr;
        }
        // The mean of the unrounded values: within half a step of the mean of the rounded ones.
        EXPECT_NEAR(planes.cb(x, row), cb / 4.0, 1.0) << x << "," << row;
        EXPECT_NEAR(planes.cr(x, row), cr / 4.0, 1.0) << x << "," << row;
    }
}

TEST(CaptureMp4, TheBitrateCapGrowsWithThePictureAndHasAFloor)
{
    // The expected caps scale with pixel count times frame rate: 2160p is four times 1080p, and 30
    // fps is half of 60. The 320x240 case falls to the floor of 8000.
    EXPECT_EQ(videoBitrateCap(3840, 2160, 60), 69672);
    EXPECT_EQ(videoBitrateCap(1920, 1080, 60), 17418);
    EXPECT_EQ(videoBitrateCap(1920, 1080, 30), 8709);
    EXPECT_EQ(videoBitrateCap(320, 240, 60), 8000);
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The pixels of an 8-bit RGB PNG with unfiltered rows and one IDAT chunk, as 0x00RRGGBB;
// empty when it is not one.
std::vector<uint32_t> decodeOurPng(const std::vector<uint8_t>& png, int32_t& width, int32_t& height)
{
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, so the IDAT chunk's length
    // sits at 33, its type at 37 and its data from 41. Width and height are IHDR's first fields,
    // at 16 and 20. 57 bytes is the least that holds these, the IDAT's CRC and a 12-byte IEND.
    if (png.size() < 57 || std::string(png.begin() + 37, png.begin() + 41) != "IDAT") {
        return {};
    }
    width = static_cast<int32_t>(bigEndianAt(png, 16));
    height = static_cast<int32_t>(bigEndianAt(png, 20));
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
    std::vector<uint8_t> rows(rowBytes * height);
    uLongf size = rows.size();
    if (uncompress(rows.data(), &size, &png[41], bigEndianAt(png, 33)) != Z_OK || size != rows.size()) {
        return {};
    }
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = &rows[y * rowBytes];
        // Each row starts with its filter type, and only type 0, no filter, is read.
        if (row[0] != 0) {
            return {};
        }
        for (int32_t x = 0; x < width; ++x) {
            pixels.push_back(uint32_t{row[1 + 3 * x]} << 16 | uint32_t{row[2 + 3 * x]} << 8 | row[3 + 3 * x]);
        }
    }
    return pixels;
}

TEST(CapturePng, OneEncoderWritesPicturesOfAnySizeInTurn)
{
    PngEncoder encoder;
    // Repeated rows (as an enlarged frame has) are copied, not packed: both must read back.
    const struct {
        int32_t width;
        int32_t height;
        int32_t repeat;
    } cases[] = {{640, 480, 2}, {5, 3, 1}, {320, 240, 1}, {1280, 960, 4}, {7, 9, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * c.height);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Dividing by repeat as well makes each group of repeat rows identical, as the rows of
            // an enlarged frame are.
            const size_t row = i / c.width / c.repeat;
            pixels[i] = 0xEE000000u | static_cast<uint32_t>((row * 7919 + i % c.width) * 2654435761u >> 8);
        }
        int32_t width = 0;
        int32_t height = 0;
        const std::vector<uint32_t> decoded =
            decodeOurPng(encoder.encode(pixels.data(), c.width, c.height), width, height);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        // The decoded pixels carry no top byte, so the expected ones keep only 0x00RRGGBB.
        for (uint32_t& p : pixels) {
            p &= 0xFFFFFF;
        }
        EXPECT_EQ(decoded, pixels);
    }
}

TEST_F(ScratchFolder, FramesLandInOrderUnderTheirNumbersWhateverThreadEncodesThem)
{
    // More frames than the slots of three threads, each frame told apart by its first pixel.
    constexpr int64_t frames = 20;
    const FramePlacement placement = placementForScale(2);
    {
        // Three encoding threads handle 20 frames. The block ends before the files are read, so
        // the writer is finished and destroyed first.
        PngFolderWriter writer(dir, placement, 3);
        static FrameBuffer frame;
        for (int64_t n = 0; n < frames; ++n) {
            // Frame n is filled with 0x010203 * (n + 1), at most 0x14283C for n = 19, so each
            // frame has its own colour within 24 bits.
            std::fill(std::begin(frame.pixels), std::end(frame.pixels), 0x010203u * static_cast<uint32_t>(n + 1));
            ASSERT_TRUE(writer.submit(frame));
        }
        std::string error;
        EXPECT_EQ(writer.finish(error), frames);
        EXPECT_EQ(error, "");
    }
    for (int64_t n = 0; n < frames; ++n) {
        SCOPED_TRACE(n);
        int32_t width = 0;
        int32_t height = 0;
        const std::vector<uint32_t> pixels = decodeOurPng(readFile(PngFolderWriter::framePath(dir, n)), width, height);
        // Scale 2 doubles the 320x240 frame into 640x480 pictures.
        ASSERT_EQ(pixels.size(), 640u * 480u);
        EXPECT_EQ(pixels.front(), 0x010203u * static_cast<uint32_t>(n + 1));
        EXPECT_EQ(pixels.back(), pixels.front());
    }
    // No picture exists beyond the 20 submitted.
    EXPECT_FALSE(std::filesystem::exists(PngFolderWriter::framePath(dir, frames)));
}

TEST_F(ScratchFolder, AFrameThatCannotBeWrittenStopsTheWriterAndIsNamed)
{
    // The missing subfolder is not created here, so writing the first frame fails. The writer must
    // then refuse submissions well before 100, report 0 frames written and name the failing
    // frame's path.
    PngFolderWriter writer(dir + "/missing", placementForScale(1), 2);
    static FrameBuffer frame;
    int64_t taken = 0;
    while (taken < 100 && writer.submit(frame)) {
        ++taken;
    }
    EXPECT_LT(taken, 100) << "the writer kept taking frames it could not write";
    std::string error;
    EXPECT_EQ(writer.finish(error), 0);
    EXPECT_NE(error.find("cannot write '" + dir + "/missing/frame_"), std::string::npos) << error;
}

}  // namespace
