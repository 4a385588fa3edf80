/*
 * Builds the song's fifteen instruments, kick first and hit last, each wrapping one synthesized
 * sample. instrument sets the sample's volume from mixLevels for that instrument and its panning
 * from the argument, 128 by default; withEnvelope adds a volume envelope, sustain point and
 * fadeout. The hit's sample length comes from the caller.
 */
#include "tools/generators/musicgen/song.h"
#include "tools/generators/musicgen/synth.h"

namespace {

Instrument instrument(const char* name, Sample sample, Inst number, uint8_t panning = 128)
{
    Instrument result;
    result.name = name;
    result.sample = std::move(sample);
    // The sample's volume is its mix level, the same level put scales pattern volumes by.
    result.sample.volume = mixLevels[number];
    result.sample.panning = panning;
    return result;
}

// Envelope ticks last 2.5 / 117 s, about 21 ms.
Instrument withEnvelope(Instrument result, std::vector<EnvelopePoint> points, int sustainPoint, uint16_t fadeout)
{
    result.volumeEnvelope = std::move(points);
    // A sustain point of -1 gives no sustain: those envelopes play through to their last point,
    // which is 0 in each list here.
    result.sustainPoint = sustainPoint;
    result.fadeout = fadeout;
    return result;
}

}  // namespace

std::vector<Instrument> makeInstruments(size_t hitLength)
{
    std::vector<Instrument> list;
    list.push_back(instrument("kick", makeKick(), kick));
    list.push_back(instrument("snare", makeSnare(), snare, 120));
    list.push_back(instrument("clap", makeClap(), clap, 136));
    list.push_back(instrument("closed hat", makeClosedHat(), closedHat, 160));
    list.push_back(
        withEnvelope(instrument("open hat", makeOpenHat(), openHat, 160), {{0, 64}, {6, 40}, {16, 0}}, -1, 0));
    list.push_back(withEnvelope(instrument("crash", makeCrash(), crash, 110),
                                {{0, 64}, {3, 48}, {20, 26}, {60, 9}, {110, 0}}, -1, 0));
    list.push_back(instrument("tom", makeTom(), tom, 100));
    // Sustain point 2 holds the bass on its third point until key-off, then fadeout 0x3000 fades
    // it.
    list.push_back(withEnvelope(instrument("bass", makeBass(), bass), {{0, 64}, {8, 46}, {30, 38}}, 2, 0x3000));
    list.push_back(
        withEnvelope(instrument("pad minor", makePad(false), padMinor), {{0, 24}, {6, 64}, {40, 52}}, 2, 0x0500));
    list.push_back(
        withEnvelope(instrument("pad major", makePad(true), padMajor), {{0, 24}, {6, 64}, {40, 52}}, 2, 0x0500));
    Instrument leadSynth = withEnvelope(instrument("lead", makeLead(), lead), {{0, 40}, {2, 64}, {12, 50}}, 2, 0x0900);
    leadSynth.vibratoDepth = 3;
    leadSynth.vibratoRate = 14;
    leadSynth.vibratoSweep = 24;
    list.push_back(leadSynth);
    list.push_back(
        withEnvelope(instrument("chip", makeChip(), chip, 90), {{0, 64}, {4, 38}, {12, 18}, {40, 0}}, -1, 0));
    list.push_back(
        withEnvelope(instrument("bell", makeBell(), bell, 170), {{0, 64}, {8, 40}, {40, 18}, {120, 0}}, -1, 0));
    // The riser holds full level at point 1 until released, then fades with 0x1000.
    list.push_back(withEnvelope(instrument("riser", makeRiser(), riser), {{0, 64}, {1, 64}}, 1, 0x1000));
    // Sized by composeSong to fill whatever bytes the rest of the module leaves.
    list.push_back(instrument("hit", makeHit(hitLength), hit));
    return list;
}
