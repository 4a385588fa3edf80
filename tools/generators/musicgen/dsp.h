#pragma once

#include "tools/generators/musicgen/xm_writer.h"

#include <cstdint>
#include <numbers>
#include <vector>

// Small synthesis helpers shared by the instrument makers.

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double middleC = 261.6255653;   // Hz, heard for XM note C-4 (49)
constexpr double xmMiddleCRate = 8363.0;  // Hz, the rate of C-4 at relative note 0

// Drums play at C-5 and are made at the rate that note plays with relative note 0.
constexpr int drumNote = 61;
constexpr double drumRate = 16726.0;
constexpr double cymbalRate = 2.0 * drumRate;

// A 32-bit xorshift generator: the same noise on every run and every machine.
class Noise {
public:
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state = 0x1234567u;
};

// One-pole low-pass; a high-pass is the input minus it.
class OnePole {
public:
    OnePole(double cutoff, double rate);
    double lowPass(double x) { return y += a * (x - y); }
    double highPass(double x) { return x - lowPass(x); }

private:
    double a;
    double y = 0.0;
};

// Chamberlin state-variable filter, band-pass output.
class BandPass {
public:
    BandPass(double centre, double rate, double damping);
    double process(double x);

private:
    double f;
    double q;
    double low = 0.0;
    double band = 0.0;
};

// Scales to the 8-bit range so the peak lands on `peak` (at most 127).
std::vector<int8_t> toBytes(const std::vector<double>& wave, double peak = 127.0);

// Sets relative note and finetune so that `xmNote` plays the data at `rate` Hz.
void tune(Sample& sample, double rate, int xmNote);
