/*
 * Converts a frame placed in a larger picture into BT.709 limited-range 4:2:0 planes, computed in
 * 16.16 fixed point. The constructor maps each picture row and column once to the frame position
 * it shows, or -1 for the black around it. convert then turns each frame pixel into Y' and
 * unrounded Cb and Cr, writes the Y plane through the maps, and averages 2x2 blocks into the Cb
 * and Cr planes. Rows that repeat the one above are copied instead of recomputed.
 */
#include "media/yuv420_converter.h"

#include <cmath>
#include <cstring>

namespace {

// BT.709's weights of red and blue in luma (green's is the rest).
constexpr double kr = 0.2126;
constexpr double kb = 0.0722;
constexpr double kg = 1 - kr - kb;
// Limited range: luma spans 219 steps from 16, chroma 224 steps around 128.
constexpr double lumaSpan = 219.0 / 255.0;
constexpr double chromaSpan = 224.0 / 255.0;

// Coefficients in 16.16 fixed point.
constexpr int32_t fixed(double value)
{
    return static_cast<int32_t>(value * 65536.0 + (value < 0 ? -0.5 : 0.5));
}
constexpr int32_t one = 1 << 16;
constexpr int32_t half = one / 2;

constexpr int32_t yR = fixed(lumaSpan * kr);
constexpr int32_t yG = fixed(lumaSpan * kg);
constexpr int32_t yB = fixed(lumaSpan * kb);
// Each chroma row sums to zero, so that every grey has Cb = Cr = 128 exactly.
constexpr int32_t cbR = fixed(-chromaSpan * 0.5 * kr / (1 - kb));
constexpr int32_t cbB = fixed(chromaSpan * 0.5);
constexpr int32_t cbG = -cbR - cbB;
constexpr int32_t crR = fixed(chromaSpan * 0.5);
constexpr int32_t crB = fixed(-chromaSpan * 0.5 * kb / (1 - kr));
constexpr int32_t crG = -crR - crB;

constexpr int32_t blackLuma = 16;
constexpr int32_t neutralChroma = 128 * one;

struct FixedColour {
    int32_t y;
    int32_t cb;
    int32_t cr;
};

FixedColour toFixed(uint32_t rgb)
{
    const int32_t r = static_cast<int32_t>(rgb >> 16 & 255);
    const int32_t g = static_cast<int32_t>(rgb >> 8 & 255);
    const int32_t b = static_cast<int32_t>(rgb & 255);
    // White gives 16 + 219 = 235 and black 16; the separately rounded coefficients move white's
    // sum by far less than half a step.
    return {blackLuma * one + yR * r + yG * g + yB * b, neutralChroma + cbR * r + cbG * g + cbB * b,
            neutralChroma + crR * r + crG * g + crB * b};
}

uint8_t rounded(int32_t value)
{
    // Adds half a step, then drops the 16 fraction bits, rounding to nearest; toFixed's values
    // stay between 16 and 240 whole steps, so the result fits in a byte.
    return static_cast<uint8_t>((value + half) >> 16);
}

// For each picture position along one axis, the frame position shown there or -1.
std::vector<int32_t> framePositions(int32_t size, int32_t offset, int32_t frameSize, int32_t scale)
{
    // Example: size 8, offset 2, frameSize 2 and scale 2 give -1 -1 0 0 1 1 -1 -1. The frame must
    // lie inside: offset + frameSize * scale at most size.
    std::vector<int32_t> positions(static_cast<size_t>(size), -1);
    for (int32_t i = 0; i < frameSize * scale; ++i) {
        positions[static_cast<size_t>(offset + i)] = i / scale;
    }
    return positions;
}

}  // namespace

YCbCr toYCbCr(uint32_t rgb)
{
    const FixedColour colour = toFixed(rgb);
    return {rounded(colour.y), rounded(colour.cb), rounded(colour.cr)};
}

Yuv420Converter::Yuv420Converter(const FramePlacement& placement)
    : placement_(placement),
      frameColumn_(framePositions(placement.width, placement.left, frameWidth, placement.scale)),
      frameRow_(framePositions(placement.height, placement.top, frameHeight, placement.scale)),
      luma_(framePixelCount),
      blue_(framePixelCount),
      red_(framePixelCount),
      planes_(static_cast<size_t>(placement.width) * placement.height * 3 / 2)
{
}

const std::vector<uint8_t>& Yuv420Converter::convert(const FrameBuffer& frame)
{
    convertColours(frame);
    writeLuma();
    const size_t lumaBytes = static_cast<size_t>(placement_.width) * placement_.height;
    writeChroma(&planes_[lumaBytes], blue_);
    writeChroma(&planes_[lumaBytes + lumaBytes / 4], red_);
    return planes_;
}

void Yuv420Converter::convertColours(const FrameBuffer& frame)
{
    // Once per frame pixel, not per picture pixel, whatever the scale.
    for (size_t i = 0; i < framePixelCount; ++i) {
        const FixedColour colour = toFixed(frame.pixels[i]);
        luma_[i] = rounded(colour.y);
        blue_[i] = colour.cb;
        red_[i] = colour.cr;
    }
}

void Yuv420Converter::writeLuma()
{
    const size_t width = static_cast<size_t>(placement_.width);
    for (int32_t y = 0; y < placement_.height; ++y) {
        uint8_t* row = &planes_[y * width];
        const int32_t source = frameRow_[y];
        // An enlarged frame repeats its rows, and the black repeats too.
        if (y > 0 && source == frameRow_[y - 1]) {
            std::memcpy(row, row - width, width);
            continue;
        }
        for (size_t x = 0; x < width; ++x) {
            const int32_t column = frameColumn_[x];
            // Wherever the row or the column falls outside the frame, the picture is black at Y'
            // 16.
            row[x] = source < 0 || column < 0 ? blackLuma : luma_[source * frameWidth + column];
        }
    }
}

int32_t Yuv420Converter::chromaAt(const std::vector<int32_t>& values, int32_t row, int32_t column) const
{
    // Outside the frame chroma is neutral 128, so border pixels average in as black.
    return row < 0 || column < 0 ? neutralChroma : values[row * frameWidth + column];
}

void Yuv420Converter::writeChroma(uint8_t* plane, const std::vector<int32_t>& values)
{
    const int32_t width = placement_.width / 2;
    for (int32_t y = 0; y < placement_.height / 2; ++y) {
        uint8_t* row = plane + static_cast<size_t>(y) * width;
        const int32_t top = frameRow_[2 * y];
        const int32_t bottom = frameRow_[2 * y + 1];
        // When both rows of the pair match the pair above, the chroma row is the same one.
        if (y > 0 && top == frameRow_[2 * y - 2] && bottom == frameRow_[2 * y - 1]) {
            std::memcpy(row, row - width, static_cast<size_t>(width));
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            const int32_t left = frameColumn_[2 * x];
            const int32_t right = frameColumn_[2 * x + 1];
            const int32_t sum = chromaAt(values, top, left) + chromaAt(values, top, right) +
                                chromaAt(values, bottom, left) + chromaAt(values, bottom, right);
            // The mean of four 16.16 values, rounded to a whole step.
            row[x] = static_cast<uint8_t>((sum + 2 * one) >> 18);
        }
    }
}
