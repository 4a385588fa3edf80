#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The module as the generator builds it, before it is laid out in XM records.

struct Cell {
    uint8_t note = 0;        // 0 none, 1..96, or xmKeyOff
    uint8_t instrument = 0;  // 0 none, 1..15
    uint8_t volume = 0;      // volume column byte: 0 none, 0x10 + v sets volume v
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct Pattern {
    int numRows = 0;
    int numChannels = 0;
    std::vector<Cell> cells;  // row after row

    Pattern(int rows, int channels) : numRows(rows), numChannels(channels), cells(rows * channels) {}
    Cell& at(int row, int channel) { return cells[row * numChannels + channel]; }
    const Cell& at(int row, int channel) const { return cells[row * numChannels + channel]; }
};

struct EnvelopePoint {
    uint16_t tick;
    uint16_t value;
};

struct Sample {
    std::vector<int8_t> data;  // 8-bit signed, as heard
    uint32_t loopStart = 0;
    uint32_t loopLength = 0;  // 0: no loop
    uint8_t volume = 64;
    int8_t finetune = 0;
    uint8_t panning = 128;
    int8_t relativeNote = 0;
};

struct Instrument {
    std::string name;
    Sample sample;
    std::vector<EnvelopePoint> volumeEnvelope;  // empty: envelope off
    int sustainPoint = -1;                      // -1: none
    uint16_t fadeout = 0;
    uint8_t vibratoDepth = 0;
    uint8_t vibratoRate = 0;
    uint8_t vibratoSweep = 0;
};

struct Song {
    std::string name;
    int numChannels = 8;
    int restartPosition = 0;
    int tempo = 6;
    int bpm = 125;
    std::vector<uint8_t> orders;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;
};

// One cell in the packed form: a flag byte naming the fields present, or all
// five bytes raw when that is no longer.
std::vector<uint8_t> packCell(const Cell& cell);

// Each byte stored as the difference from the one before, starting from 0.
std::vector<uint8_t> deltaEncode(const std::vector<int8_t>& samples);

// The size the written file will have, without writing it.
size_t xmFileSize(const Song& song);

std::vector<uint8_t> writeXm(const Song& song);
