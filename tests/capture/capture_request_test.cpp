/*
 * Tests the capture command-line parser and the encoders that write its output. Each parser test
 * splits a command line into words with `words`, hands them to parseCaptureRequest, and checks
 * either the fields of the resulting CaptureRequest or the text of the error. The output tests
 * check how partial names are built and kept from colliding, read PNG headers and inflate the
 * image data with zlib, check WAV sizes after a cut, and check the raw and RGB24 byte layouts.
 * ScratchFolder tests each get a fresh temporary folder that is removed afterwards.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include "render/frame_buffer.h"
#include "tests/capture/scratch_folder.h"
#include "capture/capture_request.h"
#include "media/image_files.h"
#include "media/output_files.h"
#include "media/wav_writer.h"

namespace {

// Splits on runs of whitespace, so an empty line gives an empty vector, which is how the "no
// command" case is reached.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// Options may come in any order and in the `--at=0` form, and extensions match in any case (A.RAW,
// V.Mp4). Seconds become milliseconds: 2.5 gives 2500, 0.001 gives 1, and "3." gives 3000.
// 42949672 is the largest --at accepted, since 42949673 is refused below.
TEST(CaptureRequest, AcceptedCommandLines)
{
    const struct {
        const char* line;
        CaptureCommand command;
        int32_t fromMs;
        int32_t durationMs;
        int32_t fps;
        OutputKind kind;
    } cases[] = {
        {"frame --at 8200 --out a.png", CaptureCommand::frame, 8200, 0, 0, OutputKind::png},
        {"frame --out A.RAW --at=0", CaptureCommand::frame, 0, 0, 0, OutputKind::raw},
        {"frame --at 42949672 --out a.png", CaptureCommand::frame, 42949672, 0, 0, OutputKind::png},
        {"video --from 100 --seconds 2.5 --fps 30 --out v.mkv", CaptureCommand::video, 100, 2500, 30, OutputKind::mkv},
        {"video --fps 1000 --seconds 0.001 --from 0 --out V.Mp4", CaptureCommand::video, 0, 1, 1000, OutputKind::mp4},
        {"video --from 0 --seconds 60 --fps 60 --out frames", CaptureCommand::video, 0, 60000, 60, OutputKind::folder},
        {"audio --from 9000 --seconds 3. --out s.wav", CaptureCommand::audio, 9000, 3000, 0, OutputKind::wav},
        // The longest sound a WAV holds; the lossless video has no such limit.
        {"audio --from 0 --seconds 24347.886 --out s.wav", CaptureCommand::audio, 0, 24347886, 0, OutputKind::wav},
        {"video --from 1000 --seconds 24347.886 --fps 1 --out f", CaptureCommand::video, 1000, 24347886, 1,
         OutputKind::folder},
        {"video --from 0 --seconds 30000 --fps 1 --out v.mkv", CaptureCommand::video, 0, 30000000, 1, OutputKind::mkv},
        // A folder is asked for with a trailing slash or a name without an extension.
        {"video --from 0 --seconds 1 --fps 1 --out new.frames/", CaptureCommand::video, 0, 1000, 1, OutputKind::folder},
        {"video --from 0 --seconds 1 --fps 1 --out out.d/frames", CaptureCommand::video, 0, 1000, 1,
         OutputKind::folder},
        {"video --from 0 --seconds 1 --fps 1 --out .frames", CaptureCommand::video, 0, 1000, 1, OutputKind::folder},
        {"video --from 0 --seconds 42949.672 --fps 1 --out v.mkv", CaptureCommand::video, 0, 42949672, 1,
         OutputKind::mkv},
        {"video --from 0 --seconds 000000000001 --fps 1 --out v.mkv", CaptureCommand::video, 0, 1000, 1,
         OutputKind::mkv},
    };
    // ASSERT_TRUE returns from the whole test, so one refused line stops the later cases from
    // being checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CaptureRequest request;
        std::string error;
        ASSERT_TRUE(parseCaptureRequest(words(c.line), request, error)) << error;
        EXPECT_EQ(request.command, c.command);
        EXPECT_EQ(request.fromMs, c.fromMs);
        EXPECT_EQ(request.durationMs, c.durationMs);
        EXPECT_EQ(request.fps, c.fps);
        EXPECT_EQ(request.outputKind, c.kind);
    }
}

// Only a substring of the error is checked, so messages may add words around it. Together with the
// accepted cases these pin down the ranges. Seconds must be above zero with at most three
// decimals. Fps runs from 1 to 1000, and scale from 1 to 8. Scale is refused for audio, and --from
// plus the duration must not wrap.
TEST(CaptureRequest, RefusedCommandLinesNameTheProblem)
{
    const struct {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"", "no command"},
        {"movie --at 1 --out a.png", "unknown command 'movie'"},
        {"frame --at 1 --out a.png --fps 3", "unknown option '--fps'"},
        {"frame --at 1 --out a.png -v", "unknown option '-v'"},
        {"frame --out a.png", "missing option --at"},
        {"frame --at 1 --at 2 --out a.png", "given twice"},
        {"frame --at 1 --out", "--out needs a value"},
        {"frame --at -1 --out a.png", "--at '-1'"},
        {"frame --at 1e3 --out a.png", "--at '1e3'"},
        {"frame --at 42949673 --out a.png", "--at '42949673'"},
        {"frame --at 1 --out a.jpg", "must end in .png or .raw"},
        {"video --from 0 --seconds -1 --fps 30 --out v.mkv", "--seconds '-1'"},
        {"video --from 0 --seconds 0 --fps 30 --out v.mkv", "--seconds '0'"},
        {"video --from 0 --seconds 1.0001 --fps 30 --out v.mkv", "--seconds '1.0001'"},
        {"video --from 0 --seconds x --fps 30 --out v.mkv", "--seconds 'x'"},
        {"video --from 0 --seconds 1 --fps 0 --out v.mkv", "--fps '0'"},
        {"video --from 0 --seconds 1 --fps 1001 --out v.mkv", "--fps '1001'"},
        {"video --from 0 --seconds 1 --fps 30 --out v.wav", "must be a .mkv or .mp4 file, or a folder"},
        {"video --from 0 --seconds 1 --fps 30 --out v.avi", "must be a .mkv or .mp4 file, or a folder"},
        {"video --from 0 --seconds 1 --fps 30 --out frames.d", "a name ending in '/'"},
        {"video --from 0 --seconds 1 --fps 30 --out //", "'/' is not a folder"},
        {"video --from 0 --seconds 42949.673 --fps 30 --out v.mkv", "longer than the intro's clock runs"},
        {"audio --from 0 --seconds 1000000 --out s.wav", "longer than the intro's clock runs"},
        {"audio --from 0 --seconds 99999999999999999999 --out s.wav", "longer than the intro's clock runs"},
        {"video --from 42949000 --seconds 1 --fps 30 --out v.mkv", "wraps"},
        {"audio --from 0 --seconds 1 --out s.mp3", "must end in .wav"},
        {"audio --from 0 --seconds 24347.887 --out s.wav", "more sound than a WAV file can hold"},
        {"video --from 5 --seconds 30000 --fps 1 --out frames", "more sound than a WAV file can hold"},
        {"frame --at 1 --out a.png --scale 0", "--scale '0' is not a whole number from 1 to 8"},
        {"frame --at 1 --out a.png --scale 9", "--scale '9'"},
        {"frame --at 1 --out a.png --scale 10", "--scale '10'"},
        {"video --from 0 --seconds 1 --fps 30 --out v.mkv --scale", "--scale needs a value"},
        {"frame --at 1 --out a.png --scale 2 --scale 2", "given twice"},
        {"audio --from 0 --seconds 1 --out s.wav --scale 2", "unknown option '--scale'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CaptureRequest request;
        std::string error;
        // EXPECT rather than ASSERT, so every refused line is tried even after one fails.
        EXPECT_FALSE(parseCaptureRequest(words(c.line), request, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Any number of trailing slashes is dropped, and a name without one is kept as given.
TEST(CaptureRequest, AFolderIsNamedWithoutItsTrailingSlashes)
{
    for (const auto& [given, folder] :
         {std::pair{"frames/", "frames"}, {"out/new.frames//", "out/new.frames"}, {"frames", "frames"}}) {
        CaptureRequest request;
        std::string error;
        // A braced word list is passed directly, so the --out value reaches the parser exactly as
        // written.
        ASSERT_TRUE(parseCaptureRequest({"video", "--from", "0", "--seconds", "1", "--fps", "1", "--out", given},
                                        request, error))
            << error;
        EXPECT_EQ(request.out, folder);
    }
}

// Scale defaults to 1 and may be given before or after --out, spaced or with '='.
TEST(CaptureRequest, ScaleIsOneUnlessAskedFor)
{
    const struct {
        const char* line;
        int32_t scale;
    } cases[] = {
        {"frame --at 1 --out a.png", 1},
        {"frame --at 1 --out a.raw --scale 3", 3},
        {"frame --scale=8 --at 1 --out a.png", 8},
        {"video --from 0 --seconds 1 --fps 30 --out v.mp4 --scale 2", 2},
        {"video --from 0 --seconds 1 --fps 30 --scale 1 --out frames", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CaptureRequest request;
        std::string error;
        ASSERT_TRUE(parseCaptureRequest(words(c.line), request, error)) << error;
        EXPECT_EQ(request.scale, c.scale);
    }
}

// ".partial" goes before the last extension of the final path component. A name with no extension
// gets it appended, as do "out.d/frames" (the dot is in the folder) and ".hidden" (a leading dot
// is not an extension).
TEST(CaptureOutput, PartialNamesKeepTheExtensionSoPlayersStillOpenThem)
{
    EXPECT_EQ(partialPath("out/intro.mkv"), "out/intro.partial.mkv");
    EXPECT_EQ(partialPath("sound.wav"), "sound.partial.wav");
    EXPECT_EQ(partialPath("out.d/frames"), "out.d/frames.partial");
    EXPECT_EQ(partialPath("dir/.hidden"), "dir/.hidden.partial");
}

// The free name is found by testing what exists: the final name and a "-2" without the plain
// partial do not matter, and numbering starts at 2 once ".partial" is taken. A dangling link
// counts as taken although its target does not exist.
TEST_F(ScratchFolder, InterruptedPartsNeverTakeAnEarlierPartsName)
{
    // What is already there (a file, a folder or a dangling link) -> the name the next part gets.
    const struct {
        const char* out;
        std::vector<std::string> taken;
        const char* expected;
    } cases[] = {
        {"clip.mkv", {}, "clip.partial.mkv"},
        {"clip.mkv", {"clip.mkv", "clip.partial-2.mkv"}, "clip.partial.mkv"},
        {"clip.mkv", {"clip.partial.mkv"}, "clip.partial-2.mkv"},
        {"frames", {"frames.partial/", "frames.partial-2/"}, "frames.partial-3"},
        {"sound.wav", {"sound.partial.wav@"}, "sound.partial-2.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        // Each case starts from an empty folder, so names made by earlier cases do not count.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        for (const std::string& name : c.taken) {
            // A trailing '/' marks a folder and a trailing '@' a dangling link; the marker is cut
            // off to get the real name.
            const std::string path = dir + "/" + name.substr(0, name.find_first_of("/@"));
            if (name.back() == '/') {
                std::filesystem::create_directory(path);
            } else if (name.back() == '@') {
                std::filesystem::create_symlink(dir + "/nowhere", path);
            } else {
                std::ofstream(path) << "earlier";
            }
        }
        EXPECT_EQ(freePartialPath(dir + "/" + c.out), dir + "/" + c.expected);
    }
}

// PNG stores its integers big-endian. No bounds check is made, so callers must first make sure
// four bytes exist at `at`.
uint32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The top byte is set to 0xA0 so that leaking it into the output would show. The multiplicative
// spread makes neighbouring pixels differ in all three colour bytes.
TEST(CaptureOutput, PngHoldsTheFrameAsRgbRowsWithoutTheTopByte)
{
    // Static storage keeps the 320x240 frame of 32-bit pixels off the stack.
    static FrameBuffer frame;
    for (int i = 0; i < framePixelCount; ++i) {
        frame.pixels[i] = 0xA0000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    }
    const std::vector<uint8_t> png = encodePng(frame);
    // The minimum is the 8-byte signature, the 25-byte IHDR chunk (length, type, 13 data bytes,
    // CRC), and at least a 12-byte IDAT and the 12-byte IEND.
    ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
    // IHDR data starts at 16: 8 signature bytes, then 4 length bytes and 4 type bytes.
    EXPECT_EQ(bigEndianAt(png, 16), 320u);  // IHDR width
    EXPECT_EQ(bigEndianAt(png, 20), 240u);  // IHDR height
    EXPECT_EQ(png[24], 8);                  // bits per channel
    EXPECT_EQ(png[25], 2);                  // truecolour
    // The CRC covers the 4 type bytes plus the 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at 29.
    EXPECT_EQ(bigEndianAt(png, 29), static_cast<uint32_t>(crc32(0, &png[12], 17)));

    // IDAT must follow IHDR at 8 + 25 = 33. The whole image is expected in this one chunk.
    const size_t idat = 33;
    ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    const uint32_t packedSize = bigEndianAt(png, idat);
    // Each row is one filter byte plus 320 × 3 colour bytes, so 240 rows make 231360 bytes;
    // inflating must fill exactly that.
    std::vector<uint8_t> rows(240 * (1 + 320 * 3));
    uLongf rowsSize = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &rowsSize, &png[idat + 8], packedSize), Z_OK);
    ASSERT_EQ(rowsSize, rows.size());
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {319, 0}, {0, 1}, {160, 120}, {319, 239}}) {
        const uint8_t* row = &rows[y * (1 + 320 * 3)];
        // Filter 0 means the row bytes are stored unchanged, so they can be compared directly with
        // the pixels.
        EXPECT_EQ(row[0], 0) << "filter of row " << y;
        const uint32_t p = frame.pixels[y * 320 + x];
        EXPECT_EQ(row[1 + 3 * x], (p >> 16) & 255) << x << "," << y;
        EXPECT_EQ(row[2 + 3 * x], (p >> 8) & 255) << x << "," << y;
        EXPECT_EQ(row[3 + 3 * x], p & 255) << x << "," << y;
    }
    // The IEND type sits just before its 4-byte CRC at the end of the file.
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

// Zero or negative width or height gives an empty vector rather than a PNG. Six pixels cover both
// 3x2 and 6x1.
TEST(CaptureOutput, PngTakesAnyGeometryAPngCanHave)
{
    const uint32_t pixels[6] = {1, 2, 3, 4, 5, 6};
    // width, height -> whether a PNG is made
    for (const auto& [width, height, made] :
         {std::tuple{3, 2, true}, {1, 1, true}, {6, 1, true}, {0, 1, false}, {1, 0, false}, {-3, -2, false}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::vector<uint8_t> png = encodePng(pixels, width, height);
        ASSERT_EQ(!png.empty(), made);
        if (made) {
            EXPECT_EQ(bigEndianAt(png, 16), static_cast<uint32_t>(width));
            EXPECT_EQ(bigEndianAt(png, 20), static_cast<uint32_t>(height));
        }
    }
}

// Ten stereo frames are written and finish(4) keeps four: 4 frames × 2 channels × 2 bytes = 16
// data bytes. With the 60-byte file, that puts the header at 44 bytes.
TEST_F(ScratchFolder, WavDeclaresWhatItHoldsCutWhereAsked)
{
    PendingFile file(dir + "/sound.wav");
    std::string error;
    ASSERT_TRUE(file.open(error)) << error;
    WavWriter wav(file);
    ASSERT_TRUE(wav.begin());
    const std::vector<int16_t> samples(2 * 10, 7);
    ASSERT_TRUE(wav.append(samples.data(), 10));
    // More than a WAV's 32-bit sizes can say is refused before anything is read.
    EXPECT_FALSE(wav.append(samples.data(), 0xFFFFFFFFu));
    ASSERT_TRUE(wav.finish(4));
    EXPECT_EQ(wav.sampleFrames(), 4u);
    EXPECT_EQ(file.size(), wavHeaderBytes + 16u);
    ASSERT_TRUE(file.commit(error)) << error;
    std::ifstream in(dir + "/sound.wav", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 60u);
    // Only the low byte of each little-endian size is checked; both values are below 256. RIFF
    // counts the 36 header bytes after its size field, plus the data.
    EXPECT_EQ(bytes[4], 36 + 16);  // RIFF size
    EXPECT_EQ(bytes[40], 16);      // data size
}

// The raw file is 320 × 240 × 4 = 307200 bytes, and pixel 76799 is the last. Writing each pixel
// least significant byte first keeps the top byte that PNG drops.
TEST(CaptureOutput, RawKeepsTheTopByteLittleEndian)
{
    static FrameBuffer frame;
    frame.pixels[0] = 0x11223344;
    frame.pixels[76799] = 0xAABBCCDD;
    const std::vector<uint8_t> raw = encodeRaw(frame);
    ASSERT_EQ(raw.size(), 307200u);
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.begin() + 4), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(std::vector<uint8_t>(raw.end() - 4, raw.end()), (std::vector<uint8_t>{0xDD, 0xCC, 0xBB, 0xAA}));
}

TEST(CaptureOutput, Rgb24HoldsEveryPixelAsRedGreenBlueWithoutTheTopByte)
{
    static FrameBuffer frame;
    for (int i = 0; i < framePixelCount; ++i) {
        frame.pixels[i] = static_cast<uint32_t>(i) * 2654435761u;
    }
    // One extra byte holding 0x5A sits after the frame. It must survive packing, which shows that
    // nothing was written past rgb24FrameBytes.
    std::vector<uint8_t> packed(rgb24FrameBytes + 1, 0x5A);
    packRgb24(frame, packed.data());
    for (int i = 0; i < framePixelCount; ++i) {
        const uint32_t p = frame.pixels[i];
        // Bytes are reassembled as red, green, blue from the high byte down, matching the pixel
        // with its top byte masked off.
        const uint32_t got = uint32_t{packed[3 * i]} << 16 | uint32_t{packed[3 * i + 1]} << 8 | packed[3 * i + 2];
        ASSERT_EQ(got, p & 0xFFFFFF) << "pixel " << i;
    }
    EXPECT_EQ(packed[rgb24FrameBytes], 0x5A) << "wrote past the frame";
}

}  // namespace
