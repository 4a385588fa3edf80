/*
 * Checks the module writer in pieces and as a whole: packCell against hand-packed bytes,
 * deltaEncode against hand-computed deltas, and a small song written by writeXm and read back by
 * readXm, which must find the same header fields and cells.
 */
#include "tests/music/xm_reader.h"
#include "tools/generators/musicgen/xm_format.h"
#include "tools/generators/musicgen/xm_writer.h"

#include <gtest/gtest.h>

namespace {

struct PackCase {
    const char* what;
    Cell cell;
    std::vector<uint8_t> bytes;
};

TEST(XmWriter, PacksEachCellInItsShortestForm)
{
    // A flag byte is 0x80 plus one bit per present field (note 1, instrument 2, volume 4, effect
    // 8, parameter 16), so note and instrument give 0x83 and 0x9B leaves out only the volume; with
    // all five present, the raw five bytes are shorter than a flag plus five.
    const PackCase cases[] = {
        {"empty", {}, {0x80}},
        {"note only", {49, 0, 0, 0, 0}, {0x81, 49}},
        {"key-off", {xmKeyOff, 0, 0, 0, 0}, {0x81, xmKeyOff}},
        {"note and instrument", {49, 3, 0, 0, 0}, {0x83, 49, 3}},
        {"volume only", {0, 0, 0x30, 0, 0}, {0x84, 0x30}},
        {"arpeggio: effect 0 with a parameter", {0, 0, 0, 0, 0x37}, {0x90, 0x37}},
        {"four fields", {49, 3, 0, 0x0E, 0xD1}, {0x9B, 49, 3, 0x0E, 0xD1}},
        {"all five fields: raw", {49, 3, 0x30, 0x0E, 0xD1}, {49, 3, 0x30, 0x0E, 0xD1}},
    };
    for (const PackCase& c : cases)
        EXPECT_EQ(packCell(c.cell), c.bytes) << c.what;
}

struct DeltaCase {
    const char* what;
    std::vector<int8_t> samples;
    std::vector<uint8_t> deltas;
};

TEST(XmWriter, DeltaCodesSamplesFromZero)
{
    // Each byte is the sample minus the one before, starting from 0, kept mod 256: 1, 3, 2 gives
    // 1, 2, -1 = 0xFF, and -128 after 127 is -255, which wraps to 1.
    const DeltaCase cases[] = {
        {"empty", {}, {}},
        {"first value against zero", {5}, {5}},
        {"falling step wraps", {1, 3, 2}, {1, 2, 0xFF}},
        {"full swing wraps", {127, -128}, {127, 1}},
        {"steady negative", {-1, -1}, {0xFF, 0}},
    };
    for (const DeltaCase& c : cases)
        EXPECT_EQ(deltaEncode(c.samples), c.deltas) << c.what;
}

// A tiny song written and read back: the layout the reader expects is the one
// the writer produces, and the size is known before writing.
TEST(XmWriter, WritesWhatTheReaderReadsBack)
{
    Song song;
    song.numChannels = 2;
    song.restartPosition = 1;
    song.tempo = 3;
    song.bpm = 117;
    song.orders = {0, 0};
    Pattern pattern(3, 2);
    pattern.at(0, 0) = {49, 1, 0x40, 0, 0};
    pattern.at(2, 1) = {xmKeyOff, 0, 0, 0, 0};
    song.patterns.push_back(pattern);
    Instrument instrument;
    instrument.name = "beep";
    instrument.sample.data = {0, 100, -100};
    instrument.volumeEnvelope = {{0, 64}, {10, 0}};
    song.instruments.push_back(instrument);

    const std::vector<uint8_t> bytes = writeXm(song);
    // xmFileSize must predict the written length exactly.
    EXPECT_EQ(bytes.size(), xmFileSize(song));
    const auto file = readXm(bytes);
    ASSERT_TRUE(file.has_value());
    // songLength is the number of orders, two here, not the single pattern.
    EXPECT_EQ(file->header.songLength, 2);
    EXPECT_EQ(file->header.restartPosition, 1);
    EXPECT_EQ(file->header.numChannels, 2);
    ASSERT_EQ(file->patterns.size(), 1u);
    for (int row = 0; row < 3; ++row) {
        for (int channel = 0; channel < 2; ++channel) {
            const Cell& want = pattern.at(row, channel);
            const Cell& got = file->patterns[0].at(row, channel);
            EXPECT_EQ(std::vector<uint8_t>({got.note, got.instrument, got.volume, got.effect, got.param}),
                      std::vector<uint8_t>({want.note, want.instrument, want.volume, want.effect, want.param}))
                << "row " << row << " channel " << channel;
        }
    }
    // The sample's deltas end the file: 0, +100, -200 (mod 256).
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()), std::vector<uint8_t>({0, 100, 56}));
}

}  // namespace
