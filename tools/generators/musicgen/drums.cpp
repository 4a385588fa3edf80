/*
 * Synthesizes each drum and effect sample as doubles at drumRate or cymbalRate, then turns it into
 * 8-bit data with toBytes and tunes it so drumNote plays it at the rate it was made. One-shots go
 * through drum, which fades the tail; the crash and riser loop instead and skip the fade. Each
 * maker starts its own Noise from the same seed, so every run yields the same samples.
 */
#include "tools/generators/musicgen/dsp.h"
#include "tools/generators/musicgen/synth.h"

#include <algorithm>
#include <cmath>

namespace {

double seconds(size_t i, double rate)
{
    return static_cast<double>(i) / rate;
}

// Fades the last `count` samples to zero so a one-shot never ends on a step.
void fadeTail(std::vector<double>& wave, size_t count)
{
    for (size_t i = 0; i < count && i < wave.size(); ++i) {
        // The sample i from the end is scaled by i / count: the last becomes 0, and with count 200
        // the 100th from the end is halved.
        wave[wave.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(count);
    }
}

// The wave is taken by value so the fade works on this function's own copy.
Sample drum(std::vector<double> wave, double rate, size_t fade = 200)
{
    fadeTail(wave, fade);
    Sample sample;
    sample.data = toBytes(wave);
    tune(sample, rate, drumNote);
    return sample;
}

// The metallic body of the hats: six detuned square waves, as analogue drum
// machines made them.
double metal(double t)
{
    static constexpr double freqs[] = {317.0, 465.0, 562.0, 810.0, 1067.0, 1540.0};
    double sum = 0.0;
    for (double f : freqs)
        sum += std::sin(twoPi * f * 1.63 * t) >= 0.0 ? 1.0 : -1.0;
    return sum / 6.0;
}

Sample hat(size_t length, double decay)
{
    std::vector<double> wave(length);
    Noise noise;
    // Two high-passes in series cut the low end more steeply than one.
    OnePole hp1(5500.0, cymbalRate), hp2(5500.0, cymbalRate);
    for (size_t i = 0; i < length; ++i) {
        const double t = seconds(i, cymbalRate);
        const double source = 0.55 * noise.next() + 0.45 * metal(t);
        // `decay` is the exponential time constant: 0.016 s for the closed hat, 0.075 s for the
        // open one.
        wave[i] = hp2.highPass(hp1.highPass(source)) * std::exp(-t / decay);
    }
    return drum(wave, cymbalRate, 100);
}

}  // namespace

Sample makeKick()
{
    std::vector<double> wave(4200);
    Noise noise;
    OnePole clickFilter(3000.0, drumRate);
    double phase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = seconds(i, drumRate);
        // The pitch falls from 46 + 115 = 161 Hz at the start towards 46 Hz, with a 32 ms time
        // constant.
        const double freq = 46.0 + 115.0 * std::exp(-t / 0.032);
        // The phase is accumulated sample by sample because the frequency keeps changing; sin(2 pi
        // f t) with a moving f would not follow the glide.
        phase += twoPi * freq / drumRate;
        const double body = std::sin(phase) * std::exp(-t / 0.19);
        const double click = clickFilter.lowPass(noise.next()) * std::exp(-t / 0.003);
        // tanh soft-clips the boosted sum, keeping it within -1..1 and thickening the body.
        wave[i] = std::tanh(1.8 * (body + 0.8 * click));
    }
    return drum(wave, drumRate, 600);
}

Sample makeSnare()
{
    std::vector<double> wave(3600);
    Noise noise;
    OnePole hp(1100.0, drumRate);
    OnePole lp(6500.0, drumRate);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = seconds(i, drumRate);
        const double tone = (std::sin(twoPi * 187.0 * t) + 0.6 * std::sin(twoPi * 331.0 * t)) * std::exp(-t / 0.045);
        const double rattle = lp.lowPass(hp.highPass(noise.next())) * std::exp(-t / 0.11);
        wave[i] = std::tanh(1.4 * (0.65 * tone + 1.3 * rattle));
    }
    return drum(wave, drumRate, 400);
}

Sample makeClap()
{
    std::vector<double> wave(3400);
    Noise noise;
    BandPass band(1350.0, drumRate, 0.9);
    static constexpr double bursts[] = {0.0, 0.011, 0.021, 0.033};
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = seconds(i, drumRate);
        double envelope = 0.0;
        for (double start : bursts) {
            // Four short bursts, each decaying over 5 ms; the envelope follows whichever is
            // loudest at t.
            if (t >= start) envelope = std::max(envelope, std::exp(-(t - start) / 0.005));
        }
        // After the last burst a longer tail at 0.75 level, decaying over 120 ms.
        if (t >= bursts[3]) envelope = std::max(envelope, 0.75 * std::exp(-(t - bursts[3]) / 0.12));
        wave[i] = band.process(noise.next()) * envelope;
    }
    return drum(wave, drumRate, 400);
}

Sample makeClosedHat()
{
    return hat(1500, 0.016);
}

Sample makeOpenHat()
{
    return hat(5200, 0.075);
}

Sample makeCrash()
{
    // Stationary bright noise, looped; the instrument's envelope shapes the decay.
    std::vector<double> wave(8192);
    Noise noise;
    OnePole hp1(3800.0, cymbalRate), hp2(3800.0, cymbalRate);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = seconds(i, cymbalRate);
        wave[i] = hp2.highPass(hp1.highPass(0.8 * noise.next() + 0.2 * metal(t * 0.77)));
    }
    Sample sample;
    // Peak 120 rather than 127, leaving headroom below full scale.
    sample.data = toBytes(wave, 120.0);
    sample.loopStart = 0;
    // Loops the whole buffer; the crash's instrument envelope brings it to silence.
    sample.loopLength = static_cast<uint32_t>(wave.size());
    tune(sample, cymbalRate, drumNote);
    return sample;
}

Sample makeTom()
{
    std::vector<double> wave(4600);
    Noise noise;
    OnePole lp(2500.0, drumRate);
    double phase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = seconds(i, drumRate);
        // The pitch glides from 173 Hz down towards 98 Hz, with a 70 ms time constant.
        phase += twoPi * (98.0 + 75.0 * std::exp(-t / 0.07)) / drumRate;
        const double skin = lp.lowPass(noise.next()) * std::exp(-t / 0.012);
        wave[i] = std::tanh(1.5 * (std::sin(phase) * std::exp(-t / 0.2) + 0.5 * skin));
    }
    return drum(wave, drumRate, 600);
}

Sample makeRiser()
{
    // A looped band of noise; portamento up in the pattern makes it rise.
    std::vector<double> wave(2048);
    Noise noise;
    BandPass band(1800.0, drumRate, 0.5);
    for (double& v : wave)
        v = band.process(noise.next());
    Sample sample;
    sample.data = toBytes(wave, 120.0);
    // Looped over its full length so the noise lasts as long as the note is held.
    sample.loopLength = static_cast<uint32_t>(wave.size());
    tune(sample, drumRate, drumNote);
    return sample;
}
