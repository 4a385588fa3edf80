/*
 * Writes notes into XM patterns in musical terms. Note names become MIDI numbers and then XM note
 * numbers; put and release write single cells, and drumLine, melody and bassBar walk strings of
 * steps, writing one cell each rowsPerStep rows (or rowsPerChar for drums). A later write to the
 * same row and channel overwrites the earlier one.
 */
#include "tools/generators/musicgen/builder.h"

#include "tools/generators/musicgen/xm_format.h"

#include <string>

int midiNote(std::string_view name)
{
    // Semitones above C for each letter, indexed by letter minus 'A': A is 9 above C, B 11, C 0.
    static constexpr int pitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int midi = pitchClass[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++midi;
        ++i;
    }
    const int octave = name[i] - '0';
    // Octave -1 starts at MIDI 0, so octave n adds 12 * (n + 1): "A4" gives 9 + 60 = 69, "G#5"
    // gives 7 + 1 + 72 = 80.
    return midi + 12 * (octave + 1);
}

// XM's C-4 (49) is middle C, MIDI 60.
uint8_t xmNote(int midi)
{
    // 60 - 11 = 49, so MIDI middle C becomes XM C-4.
    return static_cast<uint8_t>(midi - 11);
}

void put(Pattern& pattern, int row, int channel, int midi, Inst instrument, int volume, uint8_t effect, uint8_t param)
{
    // The volume column's 0x10 plus 0..64 sets a volume; 0 leaves it empty. For volume 60 and a
    // level of 32: 0x10 + (1920 + 32) / 64 = 0x10 + 30, the +32 rounding to nearest.
    Cell& cell = pattern.at(row, channel);
    cell.note = xmNote(midi);
    cell.instrument = instrument;
    // Pattern volumes are relative to the instrument's level in the mix.
    if (volume >= 0)
        cell.volume = static_cast<uint8_t>(0x10 + (volume * mixLevels[instrument] + 32) / 64);
    else
        cell.volume = 0;
    cell.effect = effect;
    cell.param = param;
}

void release(Pattern& pattern, int row, int channel)
{
    Cell& cell = pattern.at(row, channel);
    // Clearing first drops instrument, volume and effect, so the key-off row carries nothing else.
    cell = Cell{};
    cell.note = xmKeyOff;
}

void drumLine(Pattern& pattern, int channel, int startRow, std::string_view steps, std::initializer_list<DrumHit> hits,
              int rowsPerChar)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        for (const DrumHit& h : hits) {
            // Every hit whose symbol matches plays; if two share a symbol, the later one in `hits`
            // overwrites the cell.
            if (h.symbol == steps[i]) {
                put(pattern, startRow + static_cast<int>(i) * rowsPerChar, channel, h.midi, h.instrument, h.volume);
            }
        }
    }
}

void melody(Pattern& pattern, int channel, int startRow, std::string_view tokens, Inst instrument, int volume)
{
    int row = startRow;
    while (!tokens.empty()) {
        // Splits at single spaces; a double space yields an empty token, skipped below.
        const size_t end = tokens.find(' ');
        const std::string_view token = tokens.substr(0, end);
        tokens = end == std::string_view::npos ? std::string_view{} : tokens.substr(end + 1);
        if (token.empty()) continue;
        const size_t colon = token.find(':');
        const std::string_view pitch = token.substr(0, colon);
        // The number after the colon is the length in sixteenths: "E5:4" moves the next token 8
        // rows on.
        const int length = std::stoi(std::string(token.substr(colon + 1)));
        if (pitch == "-") {
            // A rest writes key-off at its row and still advances by its length.
            release(pattern, row, channel);
        } else {
            put(pattern, row, channel, midiNote(pitch), instrument, volume);
        }
        row += length * rowsPerStep;
    }
}

void bassBar(Pattern& pattern, int channel, int startRow, std::string_view steps, int root, int volume)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const int row = startRow + static_cast<int>(i) * rowsPerStep;
        switch (steps[i]) {
        case 'R':
            put(pattern, row, channel, root, bass, volume);
            break;
        case 'O':
            // The octave plays 6 quieter and the fifth 4 quieter than the root; '-' falls to
            // default and writes nothing, so the note before it rings on.
            put(pattern, row, channel, root + 12, bass, volume - 6);
            break;
        case '5':
            put(pattern, row, channel, root + 7, bass, volume - 4);
            break;
        case '.':
            release(pattern, row, channel);
            break;
        default:
            break;
        }
    }
}
