#include "tools/generators/musicgen/dsp.h"
#include "tools/generators/musicgen/synth.h"

#include <algorithm>
#include <cmath>

namespace {

// Looped waves hold whole cycles: a wave of `period` samples per cycle at
// middle C plays in tune when XM's C-4 runs it at middleC * period Hz.
void tuneByPeriod(Sample& sample, double period)
{
    tune(sample, middleC * period, 49);
}

// Adds a sawtooth of `cycles` whole periods across the wave, harmonics up to
// `maxCycles` cycles per wave, each harmonic k weighted by gain * shape(k).
template <typename Shape>
void addSaw(std::vector<double>& wave, int cycles, int maxCycles, double gain, Shape shape)
{
    const double n = static_cast<double>(wave.size());
    for (int k = 1; k * cycles <= maxCycles; ++k) {
        const double amplitude = gain * shape(k);
        const double step = twoPi * k * cycles / n;
        for (size_t i = 0; i < wave.size(); ++i)
            wave[i] += amplitude * std::sin(step * i);
    }
}

Sample looped(const std::vector<double>& wave, size_t loopStart, double peak = 120.0)
{
    Sample sample;
    sample.data = toBytes(wave, peak);
    sample.loopStart = static_cast<uint32_t>(loopStart);
    sample.loopLength = static_cast<uint32_t>(wave.size() - loopStart);
    return sample;
}

}  // namespace

Sample makeBass()
{
    // A plucked, filtered sawtooth: sixteen cycles in which the filter closes,
    // then one cycle at the closed setting that loops.
    constexpr int period = 128;
    constexpr int pluckCycles = 16;
    constexpr int length = period * (pluckCycles + 1);
    auto cutoff = [](double cycle) { return 3.5 + 26.0 * std::exp(-cycle / 4.5); };
    std::vector<double> wave(length);
    for (int i = 0; i < length; ++i) {
        const double cycle = std::min(static_cast<double>(i) / period, double(pluckCycles));
        const double phase = twoPi * (i % period) / period;
        const double c = cutoff(cycle);
        double v = 0.0;
        for (int k = 1; k <= 48; ++k) {
            const double weight = (k == 1 ? 1.6 : 1.0) / k / (1.0 + std::pow(k / c, 4.0));
            v += weight * std::sin(k * phase);
        }
        wave[i] = std::tanh(1.6 * v);
    }
    Sample sample = looped(wave, period * pluckCycles);
    tuneByPeriod(sample, period);
    return sample;
}

Sample makePad(bool major)
{
    // A whole chord in one loop: root, third, fifth and octave, each from two
    // saws a few cents apart whose cycles both fit the loop, so it beats slowly.
    constexpr int length = 8192;
    constexpr int rootCycles = 128;  // period 64
    const int intervals[] = {0, major ? 4 : 3, 7, 12};
    std::vector<double> wave(length);
    for (int semitones : intervals) {
        const int cycles = static_cast<int>(std::lround(rootCycles * std::exp2(semitones / 12.0)));
        auto soft = [](int k) { return 1.0 / std::pow(k, 1.3) / (1.0 + std::pow(k / 9.0, 2.0)); };
        addSaw(wave, cycles, 2000, 1.0, soft);
        addSaw(wave, cycles + 1, 2000, 0.8, soft);
    }
    Sample sample = looped(wave, 0);
    tuneByPeriod(sample, static_cast<double>(length) / rootCycles);
    return sample;
}

Sample makeLead()
{
    // Two detuned saws and a sine an octave below: the classic bright lead.
    constexpr int length = 8192;
    constexpr int cycles = 256;  // period 32
    std::vector<double> wave(length);
    auto saw = [](int k) { return 1.0 / k; };
    addSaw(wave, cycles, 4000, 1.0, saw);
    addSaw(wave, cycles + 2, 4000, 0.9, saw);
    addSaw(wave, cycles / 2, cycles / 2, 0.5, saw);
    Sample sample = looped(wave, 0);
    tuneByPeriod(sample, static_cast<double>(length) / cycles);
    return sample;
}

Sample makeChip()
{
    // One cycle of a 25% pulse, unfiltered, as the sound chips had it.
    constexpr int period = 32;
    std::vector<double> wave(period);
    for (int i = 0; i < period; ++i)
        wave[i] = i < period / 4 ? 1.0 : -1.0 / 3.0;
    Sample sample = looped(wave, 0, 100.0);
    tuneByPeriod(sample, period);
    return sample;
}

Sample makeBell()
{
    // Two-operator FM with the modulator at 3.5 times the carrier: the index
    // falls during the strike, then two carrier cycles at the resting index loop.
    constexpr int period = 32;
    constexpr int loopLength = 2 * period;
    constexpr int strike = 64 * loopLength;
    std::vector<double> wave(strike + loopLength);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(std::min<size_t>(i, strike)) / strike;
        const double index = 0.35 + 2.8 * std::exp(-t * 5.0);
        const double phase = twoPi * static_cast<double>(i) / period;
        wave[i] = std::sin(phase + index * std::sin(3.5 * phase)) + 0.6 * std::sin(phase + 0.4 * std::sin(phase));
    }
    Sample sample = looped(wave, strike);
    tuneByPeriod(sample, period);
    return sample;
}

Sample makeHit(size_t length)
{
    // A minor chord of saws over five octaves with a closing filter and a burst
    // of noise: the stab the opening is cut to.
    constexpr double period = 64.0;
    const double rate = middleC * period;
    static constexpr double voices[] = {0.5, 1.0, 1.189207, 1.498307, 2.0, 2.996614};
    std::vector<double> wave(length);
    Noise noise;
    OnePole noiseFilter(2500.0, rate);
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double cutoffHz = 600.0 + 5500.0 * std::exp(-t / 0.09);
        double v = 0.0;
        for (double ratio : voices) {
            const double f = middleC * ratio;
            for (int k = 1; k * f < std::min(cutoffHz * 2.0, rate * 0.45); ++k) {
                const double weight = 1.0 / k / (1.0 + std::pow(k * f / cutoffHz, 2.0));
                v += weight * std::sin(twoPi * k * f * t);
            }
        }
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.28);
        const double burst = noiseFilter.highPass(noise.next()) * std::exp(-t / 0.02);
        const double fade = std::min(1.0, static_cast<double>(length - i) / (0.1 * length));
        wave[i] = std::tanh(1.3 * (v * envelope + 1.5 * burst)) * fade;
    }
    Sample sample;
    sample.data = toBytes(wave);
    tuneByPeriod(sample, period);
    return sample;
}
