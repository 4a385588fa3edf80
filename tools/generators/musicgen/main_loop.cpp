/*
 * Builds the four 128-row, 8-channel main patterns. makeMainPattern fills one pattern in order:
 * drums, then harmony (pad, bass and the arp or bell channel), then the lead with its echo, then
 * swing. The echo must follow the melody it copies, and swing comes last so it sees every cell and
 * delays only those with no effect yet. Patterns 0 and 1 make the first section, 2 and 3 the
 * second, with busier drums and other arp parts.
 */
#include "tools/generators/musicgen/builder.h"
#include "tools/generators/musicgen/xm_format.h"

namespace {

// The enum values 0 to 7 are the channel numbers; crash and open hat share the hat channel, toms
// and claps the snare channel.
enum Channel { kickChannel, snareChannel, hatChannel, bassChannel, padChannel, leadChannel, arpChannel, echoChannel };

// Four bars of 32 rows.
constexpr int mainRows = 128;
// 6 rows are 3 sixteenths.
constexpr int echoDelayRows = 6;  // a dotted eighth

struct SectionBar {
    const char* chord;  // pad root name
    bool major;
    int bassRoot;  // MIDI
    const char* melody;
};

// Four bars per pattern. Key of A minor, one chord a bar.
constexpr SectionBar bars[4][4] = {
    {{"A3", false, 33, "A5:3 G5:1 E5:4 C5:2 D5:2 E5:4"},
     {"F3", true, 29, "F5:3 E5:1 C5:4 A4:4 C5:4"},
     {"C4", true, 36, "G5:3 F5:1 E5:4 C5:2 D5:2 E5:4"},
     {"G3", true, 31, "D5:4 E5:2 D5:2 B4:4 G4:4"}},
    {{"A3", false, 33, "A5:3 G5:1 E5:4 C5:2 D5:2 E5:4"},
     {"F3", true, 29, "F5:2 G5:2 A5:4 C6:4 A5:4"},
     {"C4", true, 36, "G5:3 E5:1 C5:4 E5:2 G5:2 C6:4"},
     {"E3", true, 28, "B5:6 G#5:2 E5:4 -:4"}},
    {{"F3", true, 29, "A5:2 C6:4 A5:2 C6:4 F6:4"},
     {"G3", true, 31, "E6:2 D6:4 B5:2 D6:4 G5:4"},
     {"E3", false, 28, "G5:2 B5:4 G5:2 B5:4 E6:4"},
     {"A3", false, 33, "C6:6 B5:2 A5:6 -:2"}},
    {{"F3", true, 29, "A5:2 C6:4 A5:2 C6:4 F6:4"},
     {"G3", true, 31, "G6:4 F6:2 E6:2 D6:4 B5:4"},
     {"D4", false, 38, "A5:2 D6:4 F6:2 E6:4 D6:4"},
     {"E3", true, 28, "E6:6 D6:2 B5:4 G#5:4"}},
};

// Semitones from root to third.
int third(bool major)
{
    return major ? 4 : 3;
}

void drums(Pattern& p, int index)
{
    const bool second = index >= 2;
    for (int bar = 0; bar < 4; ++bar) {
        const int row = bar * rowsPerBar;
        const bool last = bar == 3;
        if (!second) {
            // One character a sixteenth, 2 rows, so 16 characters fill a bar.
            drumLine(p, kickChannel, row, last ? "x.....x...x..x.x" : "x.....x...x.....", {{'x', kick, 64}});
            drumLine(p, hatChannel, row, "xoxoxoOoxoxoxoOo",
                     {{'x', closedHat, 56}, {'o', closedHat, 34}, {'O', openHat, 48}});
        } else {
            // Only the last bar of the last pattern gets the extra kicks.
            drumLine(p, kickChannel, row, last && index == 3 ? "x...x...x...x.x." : "x...x...x...x...",
                     {{'x', kick, 64}});
            drumLine(p, hatChannel, row, "xoOoxoOoxoOoxoOo",
                     {{'x', closedHat, 52}, {'o', closedHat, 32}, {'O', openHat, 56}});
        }
    }
    const Inst backbeat = second ? clap : snare;
    for (int bar = 0; bar < 3; ++bar) {
        // Hits on characters 4 and 12, beats two and four, in the first three bars; the fourth bar
        // is chosen per pattern below.
        drumLine(p, snareChannel, bar * rowsPerBar, "....x.......x...", {{'x', backbeat, 60}});
    }
    // The fourth bar leads on: a ghost note, or a fill at the end of each section.
    const int fillRow = 3 * rowsPerBar;
    // clang-format off
    switch (index) {
        case 0: drumLine(p, snareChannel, fillRow, "....x.......x..o", {{'x', snare, 60}, {'o', snare, 30}}); break;
        case 1:
            // The toms' midi values 74, 69 and 64 step down from the drums' usual 72.
            drumLine(p, snareChannel, fillRow, "....x.......xHML",
                     {{'x', snare, 60}, {'H', tom, 56, 74}, {'M', tom, 54, 69}, {'L', tom, 56, 64}});
            break;
        case 2: drumLine(p, snareChannel, fillRow, "....x.......x.oo", {{'x', clap, 60}, {'o', snare, 34}}); break;
        default:
            drumLine(p, snareChannel, fillRow, "....x...abcd",
                     {{'x', clap, 60}, {'a', snare, 28}, {'b', snare, 32}, {'c', snare, 36}, {'d', snare, 40}});
            // Starts on the bar's last beat at one row a character: eight snares on rows 24 to 31,
            // rising from 40 to 64.
            drumLine(p, snareChannel, fillRow + 24, "ijklmnop",
                     {{'i', snare, 40}, {'j', snare, 44}, {'k', snare, 46}, {'l', snare, 50},
                      {'m', snare, 52}, {'n', snare, 56}, {'o', snare, 60}, {'p', snare, 64}},
                     1);
            break;
    }
    // clang-format on
    if (index == 0 || index == 2) put(p, 0, hatChannel, 72, crash, 50);
}

void harmony(Pattern& p, int index)
{
    const bool second = index >= 2;
    // Broken chords in sixteenths, as indices into root, third, fifth and their octaves.
    static constexpr int arpSteps[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 3};
    for (int bar = 0; bar < 4; ++bar) {
        const SectionBar& b = bars[index][bar];
        const int row = bar * rowsPerBar;
        const int root = midiNote(b.chord);
        // One pad note each bar on its downbeat, held by the pad's sustain point.
        put(p, row, padChannel, root, b.major ? padMajor : padMinor, second ? 56 : 48);
        bassBar(p, bassChannel, row, second ? "R.O.R.O.R.O.R-O." : "R-.RO.R-.RO.5-O.", b.bassRoot, 60);
        // Semitone offsets: root, third, fifth, octave, octave plus third, octave plus fifth;
        // arpSteps and bellSteps index into these six.
        const int tones[6] = {0, third(b.major), 7, 12, 12 + third(b.major), 19};
        if (!second) {
            for (int s = 0; s < 16; ++s) {
                // An octave above the pad's root, with every beat (s % 4 == 0) accented at 34.
                put(p, row + s * rowsPerStep, arpChannel, root + 12 + tones[arpSteps[s]], chip, s % 4 == 0 ? 34 : 22);
            }
        } else if (index == 2) {
            // Bell eighths high above the lead's line.
            static constexpr int bellSteps[8] = {3, 2, 4, 2, 5, 2, 4, 3};
            for (int e = 0; e < 8; ++e) {
                // One note an eighth, every 4 rows, the odd eighths quieter.
                put(p, row + e * 2 * rowsPerStep, arpChannel, root + 12 + tones[bellSteps[e]], bell, e % 2 ? 26 : 36);
            }
        } else {
            // Chip chords: the arpeggio effect runs the triad once a row.
            const uint8_t shape = b.major ? 0x47 : 0x37;
            static constexpr const char* rhythm = "x.x.x..x.x.x..x.";
            for (int s = 0; s < 16; ++s) {
                if (rhythm[s] != 'x') continue;
                put(p, row + s * rowsPerStep, arpChannel, root + 12, chip, 30, arpeggio, shape);
                Cell& next = p.at(row + s * rowsPerStep + 1, arpChannel);
                // Arpeggio is effect 0, so setting only the param keeps the chord running on the
                // next row with no new note. A non-zero param also keeps swing off these cells.
                next.param = shape;
            }
        }
    }
}

void tune(Pattern& p, int index)
{
    for (int bar = 0; bar < 4; ++bar) {
        // Each bar's line starts on its own bar row, whatever the lengths in the bar before.
        melody(p, leadChannel, bar * rowsPerBar, bars[index][bar].melody, lead, 60);
    }
    // A quieter copy of the line, later and to the left: the tracker's echo.
    for (int row = mainRows - 1 - echoDelayRows; row >= 0; --row) {
        const Cell& source = p.at(row, leadChannel);
        // Note 0 is an empty cell.
        if (source.note == 0) continue;
        Cell& echo = p.at(row + echoDelayRows, echoChannel);
        echo = source;
        // Key-offs are copied as they are, so the echo releases with the lead; only notes get the
        // quieter volume and the panning.
        if (source.note != xmKeyOff) {
            echo.volume = 0x10 + 18;
            echo.effect = setPanning;
            // 0x40 pans left of the centre 0x80.
            echo.param = 0x40;
        }
    }
}

// Every note on the second sixteenth of a beat-half comes one tick late.
void swing(Pattern& p)
{
    // Rows 2, 6, 10 and so on are the second sixteenth of each eighth; 0xD1 delays the note 1 of
    // the row's 3 ticks.
    for (int row = 2; row < p.numRows; row += 4) {
        for (int channel = 0; channel < p.numChannels; ++channel) {
            Cell& cell = p.at(row, channel);
            // Cells already using an effect or param keep them, so arpeggio chords and echoes are
            // not delayed.
            if (cell.note != 0 && cell.effect == 0 && cell.param == 0) {
                cell.effect = extended;
                cell.param = 0xD1;
            }
        }
    }
}

}  // namespace

Pattern makeMainPattern(int index)
{
    // Eight channels, matching the song's channel count.
    Pattern p(mainRows, 8);
    drums(p, index);
    harmony(p, index);
    tune(p, index);
    swing(p);
    // The opening's noise riser sweeps into the first downbeat and stops dead there.
    if (index == 0) p.at(0, echoChannel).volume = 0x10;
    return p;
}
