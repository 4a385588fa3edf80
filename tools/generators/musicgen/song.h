#pragma once

#include "tools/generators/musicgen/xm_writer.h"

#include <cstdint>
#include <vector>

// Instrument numbers as the patterns use them (XM counts from 1).
enum Inst : uint8_t {
    kick = 1,
    snare,
    clap,
    closedHat,
    openHat,
    crash,
    tom,
    bass,
    padMinor,
    padMajor,
    lead,
    chip,
    bell,
    riser,
    hit,
    instrumentCount = hit,
};

// Each instrument's level in the mix (0..64): its sample's default volume, and
// the scale for every volume the patterns give it.
constexpr uint8_t mixLevels[instrumentCount + 1] = {
    0,
    64,  // kick
    60,  // snare
    60,  // clap
    64,  // closed hat
    64,  // open hat
    56,  // crash
    60,  // tom
    40,  // bass
    60,  // pad minor
    60,  // pad major
    64,  // lead
    64,  // chip
    60,  // bell
    64,  // riser
    64,  // hit
};

// The fifteen instruments; `hitLength` sets the free length of the stab.
std::vector<Instrument> makeInstruments(size_t hitLength);

// Patterns 0..3: the main loop, 128 rows each. 0 and 1 are the first section
// (Am F C G / Am F C E), 2 and 3 the second (F G Em Am / F G Dm E).
Pattern makeMainPattern(int index);

// Pattern 5 then pattern 4 open the song: 64 rows each, with hits on the rows
// where the picture cuts (0, 12 and 24 of each half).
Pattern makeOpeningFirstHalf();
Pattern makeOpeningSecondHalf();

// The whole song; the stab's length is fitted so the file has `fileSize` bytes.
Song composeSong(size_t fileSize);
