#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// The renderer's inner loops, one table per instruction-set level. Private to render/.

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

extern const RenderKernels portableKernels;
void portableRotoRow(uint32_t* dst, const uint32_t* texture, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV);
#if defined(INTRO_X86_KERNELS) || defined(INTRO_WASM_SIMD_KERNELS)
extern const RenderKernels sse2Kernels;
void sse2RepeatPixels(uint8_t* dst, const uint32_t* src, int32_t count, int32_t times);
void sse2ConvertRgba(uint8_t* dst, const uint32_t* src, int32_t count);
#endif
#if defined(INTRO_X86_KERNELS)
extern const RenderKernels avx2Kernels;
#endif

const RenderKernels& activeKernels();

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
