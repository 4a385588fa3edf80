#include "tools/generators/musicgen/builder.h"

#include <algorithm>

namespace {

enum Channel { kickChannel, snareChannel, hatChannel, bassChannel, padChannel, hitChannel, arpChannel, riserChannel };

constexpr int halfRows = 64;
constexpr int breakRow = 60;

struct ChordSpan {
    int startRow;
    const char* root;  // pad root
    bool major;
    int bassRoot;
};

// The picture cuts on rows 0, 12 and 24 of each half; the music marks them
// with the stab and crash, a second stab with the snare, and new voices.
void stabs(Pattern& p)
{
    put(p, 0, kickChannel, 72, kick, 64);
    put(p, 0, hitChannel, midiNote("A3"), hit, 64);
    put(p, 0, hatChannel, 72, crash, 56);
    put(p, 0, bassChannel, 33, bass, 60);
    release(p, 10, bassChannel);
    put(p, 12, kickChannel, 72, kick, 56);
    put(p, 12, hitChannel, midiNote("A3"), hit, 54);
    put(p, 12, snareChannel, 72, snare, 58);
}

void chords(Pattern& p, std::initializer_list<ChordSpan> spans, bool bassGroove)
{
    for (const ChordSpan& c : spans) {
        put(p, c.startRow, padChannel, midiNote(c.root), c.major ? padMajor : padMinor, 40);
        if (!bassGroove) put(p, c.startRow, bassChannel, c.bassRoot, bass, 56);
    }
    if (bassGroove) {
        const ChordSpan* current = spans.begin();
        for (int row = 24; row < halfRows; row += 2 * rowsPerStep) {
            while (current + 1 != spans.end() && (current + 1)->startRow <= row)
                ++current;
            put(p, row, bassChannel, current->bassRoot, bass, 58);
            put(p, row + rowsPerStep, bassChannel, current->bassRoot + 12, bass, 50);
        }
    }
    // Broken chords in sixteenths, growing louder toward the next half.
    static constexpr int arpSteps[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    const ChordSpan* current = spans.begin();
    for (int row = 24; row < halfRows; row += rowsPerStep) {
        while (current + 1 != spans.end() && (current + 1)->startRow <= row)
            ++current;
        const int third = current->major ? 4 : 3;
        const int tones[5] = {0, third, 7, 12, 12 + third};
        const int volume = 14 + (row - 24) / 2;
        put(p, row, arpChannel, midiNote(current->root) + 12 + tones[arpSteps[(row / 2) % 8]], chip, volume);
    }
}

// Sixteenths, then thirty-seconds, rising in volume into the next downbeat
// or into the break before it.
void snareRoll(Pattern& p, int endRow = halfRows)
{
    for (int row = 48; row < endRow; row += row < 56 ? 2 : 1) {
        put(p, row, snareChannel, 72, snare, std::min(64, 22 + (row - 48) * 3));
    }
}

// Noise swept up an octave through the second bar.
void riserSweep(Pattern& p, int startVolume)
{
    put(p, 32, riserChannel, 72, riser, startVolume, portaUp, 0x03);
    for (int row = 33; row < halfRows; ++row) {
        Cell& cell = p.at(row, riserChannel);
        cell.volume = 0x71;  // slide up one step a tick
        cell.effect = portaUp;
        cell.param = 0x03;
    }
}

void hats(Pattern& p, std::string_view bar, int loud, int soft)
{
    drumLine(p, hatChannel, 24, bar.substr(4), {{'x', closedHat, loud}, {'o', closedHat, soft}, {'O', openHat, loud}});
    drumLine(p, hatChannel, 32, bar, {{'x', closedHat, loud}, {'o', closedHat, soft}, {'O', openHat, loud}});
}

}  // namespace

Pattern makeOpeningFirstHalf()
{
    Pattern p(halfRows, 8);
    stabs(p);
    for (int row = 24; row < halfRows; row += 8)
        put(p, row, kickChannel, 72, kick, 60);
    chords(p, {{24, "A3", false, 33}, {32, "F3", true, 29}, {48, "G3", true, 31}}, false);
    hats(p, "xoxoxoxoxoxoxoxo", 30, 16);
    riserSweep(p, 4);
    snareRoll(p);
    return p;
}

Pattern makeOpeningSecondHalf()
{
    Pattern p(halfRows, 8);
    stabs(p);
    release(p, 0, riserChannel);
    put(p, 0, padChannel, midiNote("A3"), padMinor, 40);
    for (int row = 24; row < halfRows; row += 8)
        put(p, row, kickChannel, 72, kick, 64);
    chords(p, {{24, "A3", false, 33}, {32, "F3", true, 29}, {48, "E3", true, 28}}, true);
    hats(p, "xoOoxoOoxoOoxoOo", 38, 22);
    put(p, 40, snareChannel, 72, clap, 58);
    riserSweep(p, 10);
    snareRoll(p, breakRow);
    static constexpr int toms[4] = {76, 72, 67, 62};
    for (int i = 0; i < 4; ++i)
        put(p, 52 + 2 * i, hitChannel, toms[i], tom, 54);
    // Half a beat of nothing but the riser, so the main part lands as a drop.
    for (int channel : {hatChannel, bassChannel, padChannel, arpChannel}) {
        for (int row = breakRow; row < halfRows; ++row)
            p.at(row, channel) = Cell{};
        p.at(breakRow, channel).volume = 0x10;
    }
    return p;
}
