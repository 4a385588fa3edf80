#pragma once

#include <cstdint>
#include <vector>

#include "render/frame_buffer.h"
#include "render/simd_level.h"

// The renderer's inner loops, one table per instruction-set level. Private to render/.
//
// A level's table is the portable one with the entries that level has overwritten by
// its architecture's init function (initX86Kernels, initNeonKernels,
// initSimd128Kernels). What runs for each kernel at each level: "portable" is
// kernels_portable.cpp, "vector" vector_kernels.cpp built for that instruction set,
// sse2, avx2 and simd128 the hand-written x86_overrides_sse2.cpp, x86_overrides_avx2.cpp
// and simd128_overrides.cpp.
//
// clang-format off
//   kernel         portable   sse2     avx2          neon     simd128
//   blendSpan      portable   sse2     avx2          vector   vector
//   blurRow        portable   vector   avx2          vector   simd128
//   convert15      portable   vector   vector        vector   vector
//   convert16      portable   vector   vector        vector   vector
//   convert24      portable   vector   avx2          vector   simd128
//   convertRgba    portable   vector   vector        vector   vector
//   repeatPixels   portable   vector   sse2 vector   vector   vector
//   rotoRow        portable   vector   avx2          vector   vector
//   noise          portable   vector   vector        vector   vector
// clang-format on

inline constexpr int blurTaps = 8;
inline constexpr int blurGroupWidth = 8;
inline constexpr int blurGroups = frameWidth / blurGroupWidth;

// Source columns of the zoom blur's taps, the same for every row of one call.
// Tap k of pixel x reads column groupStart[k][x / 8] + groupOffset[k][x]; the
// offsets lie in 0..7 and a group's 8 source pixels never run past column 319.
struct BlurColumns {
    int32_t groupStart[blurTaps][blurGroups];
    int32_t groupOffset[blurTaps][frameWidth];
};

struct RenderKernels {
    // dst[i] = blendColour(src[i], to, weight); dst may equal src.
    void (*blendSpan)(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight);
    // One output row of the zoom blur; tapRows[k] is the source row of tap k.
    void (*blurRow)(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns);
    // Surface pixels, little-endian: 5-5-5, 5-6-5 and B, G, R bytes.
    void (*convert15)(uint8_t* dst, const uint32_t* src, int32_t count);
    void (*convert16)(uint8_t* dst, const uint32_t* src, int32_t count);
    void (*convert24)(uint8_t* dst, const uint32_t* src, int32_t count);
    // A canvas's RGBA bytes: R, G, B and 255, whatever the top byte held.
    void (*convertRgba)(uint8_t* dst, const uint32_t* src, int32_t count);
    // Each of count pixels written times times in a row as little-endian 32-bit values at
    // any alignment: count * times * 4 bytes, none beyond. times >= 1.
    void (*repeatPixels)(uint8_t* dst, const uint32_t* src, int32_t count, int32_t times);
    // One row of the rotozoomer: 320 texels of a 16x16 texture, the step added before
    // each sample. u, v: 23.9 fixed point, wrapping modulo 2^32.
    void (*rotoRow)(uint32_t* dst, const uint32_t* texture, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV);
    // Grey static g * 0x01010101, g = next random value & 63, stepping *state.
    void (*noise)(uint32_t* dst, int32_t count, uint32_t* state);
};

// The portable kernels are the reference every other level must equal, pixel for pixel.
extern const RenderKernels portableKernels;

// Each overwrites the entries `level` has in a table filled with the portable kernels,
// and leaves the table as it is for a level of another architecture. Defined where
// the build has that architecture (render/CMakeLists.txt).
void initX86Kernels(RenderKernels& kernels, SimdLevel level);
void initNeonKernels(RenderKernels& kernels, SimdLevel level);
void initSimd128Kernels(RenderKernels& kernels, SimdLevel level);

const RenderKernels& activeKernels();

// Every table this build links, for the kernel check: the portable one, each vector
// build's whole table, and each level's final table, with the level whose instructions
// each needs.
struct NamedKernels {
    const char* name;
    const RenderKernels* kernels;
    SimdLevel needs;
};
std::vector<NamedKernels> kernelTablesOfThisBuild();

// The zoom blur's source columns for a strength (1..255) and a centre column.
void planBlurColumns(BlurColumns& plan, int32_t strength, int32_t cx);

// The generator stepped n times at once: state * multiplier + increment.
struct RandomJump {
    uint32_t multiplier;
    uint32_t increment;
};

consteval RandomJump randomJump(int steps, uint32_t multiplier, uint32_t increment)
{
    RandomJump jump{1, 0};
    for (int i = 0; i < steps; ++i) {
        jump.multiplier *= multiplier;
        jump.increment = jump.increment * multiplier + increment;
    }
    return jump;
}
