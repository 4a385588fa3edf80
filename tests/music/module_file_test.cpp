/*
 * Checks the committed XM module: that it equals fresh output of the generator, and that its
 * header, order list, pattern lengths and note data keep the row timing the picture is cut to. The
 * ModuleFile fixture reads and parses the file at MODULE_PATH in SetUp; the generator test runs
 * the program at MUSICGEN_PATH and compares byte for byte. Both paths come from macros. The effect
 * checks visit every cell by pattern, row and channel through Pattern::at.
 */
#include "tests/music/xm_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* modulePath = MODULE_PATH;

class ModuleFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = readFileBytes(modulePath);
        auto read = readXm(bytes);
        // A fatal failure in SetUp stops the test before its body runs on an empty file.
        ASSERT_TRUE(read.has_value()) << modulePath << " is not a readable XM file";
        file = std::move(*read);
    }
    std::vector<uint8_t> bytes;
    XmFile file{};
};

TEST(ModuleGenerator, CommittedModuleIsTheGeneratorsOutput)
{
    // A name of this process's own: test runs of other build folders may check at the same time.
    const auto temp = std::filesystem::temp_directory_path() / ("musicgen_check_" + std::to_string(getpid()) + ".xm");
    // Both paths are quoted so that spaces in them survive the shell.
    const std::string command = std::string("\"") + MUSICGEN_PATH + "\" \"" + temp.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<uint8_t> generated = readFileBytes(temp.string());
    std::filesystem::remove(temp);
    const std::vector<uint8_t> committed = readFileBytes(modulePath);
    // Sizes are compared first, so a length mismatch is reported on its own before the bytes are
    // compared.
    ASSERT_EQ(generated.size(), committed.size());
    EXPECT_TRUE(generated == committed) << "assets/data/module.xm is stale: rebuild the `music` target";
}

TEST_F(ModuleFile, HeaderFieldsMatchTheTimeline)
{
    const XMFileHeader& h = file.header;
    // Each entry names its field, so a failing value says which field it was.
    const struct {
        const char* field;
        unsigned actual;
        unsigned expected;
    } fields[] = {
        {"version", h.version, 0x0104},        {"header size", h.headerSize, 276},
        {"song length", h.songLength, 10},     {"restart position", h.restartPosition, 2},
        {"channels", h.numChannels, 8},        {"patterns", h.numPatterns, 6},
        {"instruments", h.numInstruments, 15}, {"flags (linear)", h.flags, 1},
        {"default tempo", h.defaultTempo, 3},  {"default BPM", h.defaultBpm, 117},
        {"end-of-text mark", h.eofMark, 0x1A},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.actual, f.expected) << f.field;
}

TEST_F(ModuleFile, OrdersAndPatternLengths)
{
    // Only the first 10 entries, the song length checked in the header test.
    const std::vector<uint8_t> orders(file.header.orderTable, file.header.orderTable + 10);
    EXPECT_EQ(orders, std::vector<uint8_t>({5, 4, 0, 1, 0, 1, 2, 3, 2, 3}));
    std::vector<int> rows;
    for (const Pattern& p : file.patterns)
        rows.push_back(p.numRows);
    // Patterns 4 and 5, which open the order list, are the two 64-row ones.
    EXPECT_EQ(rows, std::vector<int>({128, 128, 128, 128, 64, 64}));
}

// The picture runs on milliseconds: nothing may change the speed, skip rows,
// loop or delay a pattern.
TEST_F(ModuleFile, NoEffectMovesTheRowClock)
{
    for (size_t p = 0; p < file.patterns.size(); ++p) {
        const Pattern& pattern = file.patterns[p];
        for (int row = 0; row < pattern.numRows; ++row) {
            for (int channel = 0; channel < pattern.numChannels; ++channel) {
                const Cell& c = pattern.at(row, channel);
                // Fxx sets speed or tempo, Bxx jumps to a position and Dxx breaks the pattern; E6x
                // loops a pattern and EEx delays one.
                const bool speed = c.effect == 0x0F;
                const bool jump = c.effect == 0x0B || c.effect == 0x0D;
                const bool loopOrDelay = c.effect == 0x0E && ((c.param >> 4) == 0x6 || (c.param >> 4) == 0xE);
                EXPECT_FALSE(speed || jump || loopOrDelay)
                    << "pattern " << p << " row " << row << " channel " << channel;
            }
        }
    }
}

// Rows where the opening's picture cuts must start a note on time (not delayed).
TEST_F(ModuleFile, PictureCutsFallOnNewNotes)
{
    const struct {
        int pattern;
        int row;
    } cuts[] = {{5, 0}, {5, 12}, {5, 24}, {4, 0}, {4, 12}, {4, 24}, {0, 0}};
    for (const auto& cut : cuts) {
        const Pattern& pattern = file.patterns[cut.pattern];
        bool onset = false;
        for (int channel = 0; channel < pattern.numChannels; ++channel) {
            const Cell& c = pattern.at(cut.row, channel);
            // EDx delays the note, which would start it late.
            const bool delayed = c.effect == 0x0E && (c.param >> 4) == 0xD;
            // Only notes 1 to 96 are pitches; 97 is XM's key-off, which starts no note.
            onset |= c.note >= 1 && c.note <= 96 && !delayed;
        }
        EXPECT_TRUE(onset) << "pattern " << cut.pattern << " row " << cut.row;
    }
}

}  // namespace
