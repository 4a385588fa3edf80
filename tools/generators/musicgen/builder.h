#pragma once

#include "tools/generators/musicgen/song.h"
#include "tools/generators/musicgen/xm_writer.h"

#include <initializer_list>
#include <string_view>

// Writing notes into patterns in musical terms. The song runs at 3 ticks a
// row, so a beat is 8 rows, a sixteenth 2 rows and a bar 32 rows.
constexpr int rowsPerStep = 2;
constexpr int rowsPerBar = 32;

enum Effect : uint8_t {
    arpeggio = 0x0,
    portaUp = 0x1,
    setPanning = 0x8,
    extended = 0xE,  // with param 0xD0 + ticks: note delay
};

// "A4" or "G#5" to a MIDI number (C4 = 60).
int midiNote(std::string_view name);
uint8_t xmNote(int midi);

struct ChordSymbol {
    int root;  // MIDI number of the pad's root
    bool major;
};

void put(Pattern& pattern, int row, int channel, int midi, Inst instrument, int volume = -1, uint8_t effect = 0,
         uint8_t param = 0);
void release(Pattern& pattern, int row, int channel);

// One character per `rowsPerChar` rows; each character found in `hits` is
// played with that hit's instrument, note and volume; others are silence.
struct DrumHit {
    char symbol;
    Inst instrument;
    int volume;
    int midi = 72;  // C-5: drums play as made
};
void drumLine(Pattern& pattern, int channel, int startRow, std::string_view steps, std::initializer_list<DrumHit> hits,
              int rowsPerChar = rowsPerStep);

// Space-separated "NOTE:sixteenths" tokens; "-:n" is a rest that releases the
// note before it.
void melody(Pattern& pattern, int channel, int startRow, std::string_view tokens, Inst instrument, int volume);

// A bar of bass over `root` (MIDI): R root, O octave, 5 fifth, '-' holds,
// '.' releases; one character per sixteenth.
void bassBar(Pattern& pattern, int channel, int startRow, std::string_view steps, int root, int volume);
