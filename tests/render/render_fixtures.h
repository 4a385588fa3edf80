#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "render/frame_buffer.h"
#include "render/simd_level.h"

// Switches the renderer to one level for a scope and back to the highest after it.
class LevelScope {
public:
    explicit LevelScope(SimdLevel level) { useSimdLevel(level); }
    ~LevelScope() { useSimdLevel(highestSimdLevel()); }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;
};

// What `make` returns at the portable level, the reference, and at every other level
// this machine runs: success when each equals the reference, else the first level that
// differs. `make` returns a comparable value (the bytes or pixels written).
template <typename Make>
::testing::AssertionResult everyLevelEqualsPortable(Make make)
{
    decltype(make()) reference;
    {
        LevelScope scope(SimdLevel::portable);
        reference = make();
    }
    for (SimdLevel level : runnableSimdLevels()) {
        LevelScope scope(level);
        if (!(make() == reference)) {
            return ::testing::AssertionFailure() << simdLevelName(level) << " differs from portable";
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::vector<uint32_t> pixelsOf(const FrameBuffer& frame)
{
    return std::vector<uint32_t>(std::begin(frame.pixels), std::end(frame.pixels));
}

inline std::unique_ptr<FrameBuffer> makeFrame(uint32_t fill = 0)
{
    auto frame = std::make_unique<FrameBuffer>();
    for (uint32_t& pixel : frame->pixels) {
        pixel = fill;
    }
    return frame;
}

inline std::unique_ptr<FrameBuffer> makeRandomFrame(uint32_t seed)
{
    auto frame = std::make_unique<FrameBuffer>();
    std::mt19937 generator(seed);
    for (uint32_t& pixel : frame->pixels) {
        pixel = generator();
    }
    return frame;
}

// A 16x16 texture whose texel (r, c) names itself: 0xTT00RRCC with tag in the top byte.
inline std::vector<uint32_t> namedTexture(uint32_t tag)
{
    std::vector<uint32_t> texels(256);
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            texels[r * 16 + c] = (tag << 24) | (r << 8) | c;
        }
    }
    return texels;
}

inline uint32_t pixelAt(const FrameBuffer& frame, int x, int y)
{
    return frame.pixels[y * frameWidth + x];
}
