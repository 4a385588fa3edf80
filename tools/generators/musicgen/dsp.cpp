/*
 * Filter setup, 8-bit conversion and tuning used by the sample makers.
 */
#include "tools/generators/musicgen/dsp.h"

#include <algorithm>
#include <cmath>

// With cutoff 3000 Hz at 16726 Hz, a is about 1 - e^-1.127, roughly 0.68.
OnePole::OnePole(double cutoff, double rate) : a(1.0 - std::exp(-twoPi * cutoff / rate)) {}

BandPass::BandPass(double centre, double rate, double damping)
    : f(2.0 * std::sin(std::numbers::pi * centre / rate)), q(damping)
{
}

double BandPass::process(double x)
{
    // The order matters: low uses the previous band, high the new low, and band the new high.
    low += f * band;
    const double high = x - low - q * band;
    band += f * high;
    return band;
}

std::vector<int8_t> toBytes(const std::vector<double>& wave, double peak)
{
    double largest = 0.0;
    for (double v : wave)
        largest = std::max(largest, std::abs(v));
    // An all-zero wave gets scale 0 and stays silent instead of dividing by zero.
    const double scale = largest > 0.0 ? peak / largest : 0.0;
    std::vector<int8_t> bytes(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        const double v = std::clamp(std::round(wave[i] * scale), -128.0, 127.0);
        bytes[i] = static_cast<int8_t>(v);
    }
    return bytes;
}

void tune(Sample& sample, double rate, int xmNote)
{
    // drumRate is twice 8363 Hz, which is 12 semitones, less (61 - 49) = 12, giving relative note
    // 0 and finetune 0.
    const double semitones = 12.0 * std::log2(rate / xmMiddleCRate) - (xmNote - 49);
    const double whole = std::round(semitones);
    sample.relativeNote = static_cast<int8_t>(whole);
    // Finetune counts 1/128 of a semitone.
    sample.finetune = static_cast<int8_t>(std::lround((semitones - whole) * 128.0));
}
