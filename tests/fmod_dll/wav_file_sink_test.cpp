/*
 * Drives WavFileSink through the nextBlock/submit calls a mixer makes and checks the resulting
 * file byte by byte: the 44-byte RIFF header, the interleaved 16-bit stereo samples, pacing to
 * real time, refusal once the stop flag is set, and failure at creation or mid-run when the file
 * cannot be written. Each test writes its own file name under the gtest temp folder and removes it
 * afterwards. Header fields are read with a small little-endian helper, and fillBlock writes a
 * descending ramp so that each block's first two samples identify it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/fmod_dll/wav_file_sink.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::string scratchPath(const char* name)
{
    // No separator is added, so the name goes straight after the string TempDir() returns.
    return testing::TempDir() + name;
}

std::vector<unsigned char> readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, which then fails the size assertion.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the value from the highest byte down so that byte `at` ends up lowest; e.g. bytes 0x44,
// 0xAC, 0, 0 with size 4 give 0xAC44 = 44100. There is no bounds check, so callers assert the file
// size first.
uint32_t littleEndian(const std::vector<unsigned char>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    }
    return value;
}

// Writes first, first-1, first-2, and so on across both channels of mixBlockFrames frames, so the
// left sample of frame 0 is `first` and the right one is `first-1`.
void fillBlock(int16_t* block, int16_t first)
{
    for (int i = 0; i < mixBlockFrames * 2; ++i) {
        block[i] = static_cast<int16_t>(first - i);
    }
}

TEST(WavFileSink, WritesAPlayableFileOfEveryBlockHandedOn)
{
    const std::string path = scratchPath("sink_blocks.wav");
    constexpr int blocks = 3;
    {
        auto sink = WavFileSink::create(path.c_str(), 44100);
        ASSERT_NE(sink, nullptr);
        const std::atomic<bool> stop{false};
        for (int b = 0; b < blocks; ++b) {
            int16_t* block = sink->nextBlock(stop);
            ASSERT_NE(block, nullptr);
            fillBlock(block, static_cast<int16_t>(1000 * b));
            ASSERT_TRUE(sink->submit());
        }
    }
    const std::vector<unsigned char> file = readFile(path);
    // Four bytes per frame (two channels of 16 bits), so three blocks give 3 * mixBlockFrames * 4
    // data bytes after the 44-byte header.
    constexpr uint32_t dataBytes = blocks * mixBlockFrames * 4;
    ASSERT_EQ(file.size(), 44 + dataBytes);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 more header bytes plus the data.
    EXPECT_EQ(littleEndian(file, 4, 4), 36 + dataBytes);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(littleEndian(file, 20, 2), 1u);      // PCM
    EXPECT_EQ(littleEndian(file, 22, 2), 2u);      // stereo
    EXPECT_EQ(littleEndian(file, 24, 4), 44100u);  // frames a second
    // Byte rate is frames a second times 4 bytes; the next field is the 4-byte block align.
    EXPECT_EQ(littleEndian(file, 28, 4), 44100u * 4);
    EXPECT_EQ(littleEndian(file, 32, 2), 4u);
    EXPECT_EQ(littleEndian(file, 34, 2), 16u);
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
    EXPECT_EQ(littleEndian(file, 40, 4), dataBytes);
    // Block b starts at 44 + b * mixBlockFrames * 4, and fillBlock put 1000*b in its left sample
    // and 1000*b-1 in its right.
    for (int b = 0; b < blocks; ++b) {
        const size_t at = 44 + static_cast<size_t>(b) * mixBlockFrames * 4;
        EXPECT_EQ(static_cast<int16_t>(littleEndian(file, at, 2)), 1000 * b);
        EXPECT_EQ(static_cast<int16_t>(littleEndian(file, at + 2, 2)), 1000 * b - 1);
    }
    std::remove(path.c_str());
}

TEST(WavFileSink, TakesBlocksNoFasterThanADevicePlaysThem)
{
    const std::string path = scratchPath("sink_pace.wav");
    auto sink = WavFileSink::create(path.c_str(), 44100);
    ASSERT_NE(sink, nullptr);
    const std::atomic<bool> stop{false};
    constexpr int blocks = 9;
    const auto start = Clock::now();
    for (int b = 0; b < blocks; ++b) {
        ASSERT_NE(sink->nextBlock(stop), nullptr);
        ASSERT_TRUE(sink->submit());
    }
    // The first block goes at once, each further one a block's time after the one before.
    const auto expected = std::chrono::microseconds((blocks - 1) * mixBlockFrames * 1'000'000LL / 44100);
    // Only a lower bound is checked: with 9 blocks at least 8 block times must pass, 8 *
    // mixBlockFrames * 1,000,000 / 44100 microseconds, truncated by the integer division.
    EXPECT_GE(Clock::now() - start, expected);
    // Closes the file before it is removed.
    sink.reset();
    std::remove(path.c_str());
}

TEST(WavFileSink, HandsOutNoBlockOnceStopped)
{
    const std::string path = scratchPath("sink_stop.wav");
    auto sink = WavFileSink::create(path.c_str(), 44100);
    ASSERT_NE(sink, nullptr);
    // With stop already set, nextBlock must hand out no block at all.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(sink->nextBlock(stop), nullptr);
    sink.reset();
    std::remove(path.c_str());
}

TEST(WavFileSink, CannotBeCreatedWhereNoFileCanBeWritten)
{
    const std::string path = scratchPath("no-such-folder/out.wav");
    // The folder under the temp dir is never created, so opening fails; a null path is refused as
    // well.
    EXPECT_EQ(WavFileSink::create(path.c_str(), 44100), nullptr);
    EXPECT_EQ(WavFileSink::create(nullptr, 44100), nullptr);
}

#if defined(__linux__)
TEST(WavFileSink, CannotBeCreatedOnAFullDisk)
{
    // /dev/full can be opened but every write to it fails, so create must notice a failing write
    // before it returns.
    EXPECT_EQ(WavFileSink::create("/dev/full", 44100), nullptr);
}

// The disk filling up under the file is the file output's lost device.
TEST(WavFileSink, AWriteFailingMidRunEndsTheOutput)
{
    const std::string path = scratchPath("sink_full.wav");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The limit fits exactly the header and two blocks, so the third submit is the first write
    // past it.
    constexpr rlim_t twoBlocks = 44 + 2 * mixBlockFrames * 4;
    rlimit limited{twoBlocks, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool written[3] = {};
    {
        auto sink = WavFileSink::create(path.c_str(), 44100);
        const std::atomic<bool> stop{false};
        for (bool& ok : written) {
            // Short-circuits, so a null sink or a null block leaves that entry false.
            ok = sink != nullptr && sink->nextBlock(stop) != nullptr && sink->submit();
        }
    }
    // The limit and the signal handler are restored before any expectation is checked.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(written[0]);
    EXPECT_TRUE(written[1]);
    EXPECT_FALSE(written[2]);
    std::remove(path.c_str());
}
#endif

}  // namespace
