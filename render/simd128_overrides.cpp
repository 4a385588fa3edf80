#include <wasm_simd128.h>

#include "render/simd128_overrides.h"

// SIMD128 kernels that beat the vector kernels' build by more than the same code measured
// twice differs (kernel_check --time under node): the blend and the blur widen bytes by interleaving with zero and
// narrow with one saturating narrow, where clang builds the vector form's narrowing as a
// shuffle of two vectors; the blur also unrolls its eight taps; the 5-5-5 and 5-6-5
// words place blue and red with one dot product of 16-bit lanes (the multiply-add of
// SSE2) where the vector form shifts, masks and shuffles each half; and the 24-bit bytes
// take one byte shuffle per store.

namespace {

v128_t load(const void* p)
{
    return wasm_v128_load(p);
}

void store(void* p, v128_t v)
{
    wasm_v128_store(p, v);
}

// Bytes to 16-bit lanes as an interleave with zero: V8 builds that as one unpack against
// a zero register kept out of the loop, where the high half's extend costs a zeroing or a
// byte shift on every use.
v128_t widenLow(v128_t v, v128_t zero)
{
    return wasm_i8x16_shuffle(v, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}

v128_t widenHigh(v128_t v, v128_t zero)
{
    return wasm_i8x16_shuffle(v, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
}

void blendRun(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    const v128_t zero = wasm_i32x4_splat(0);
    int32_t i = 0;
    if (to == 0 && weight >= 0 && weight <= 256) {
        // Toward black with an ordinary weight every byte becomes floor(f * (256 - w) / 256),
        // and f * (256 - w) fits a 16-bit lane.
        const v128_t keep = wasm_i16x8_splat(static_cast<int16_t>(256 - weight));
        for (; i + 4 <= count; i += 4) {
            const v128_t from = load(src + i);
            const v128_t low = wasm_u16x8_shr(wasm_i16x8_mul(widenLow(from, zero), keep), 8);
            const v128_t high = wasm_u16x8_shr(wasm_i16x8_mul(widenHigh(from, zero), keep), 8);
            store(dst + i, wasm_u8x16_narrow_i16x8(low, high));
        }
    }
    // Each 32-bit element holds weight * 65537: the blue/red and green/top lane weights.
    const v128_t laneWeights = wasm_i32x4_splat(static_cast<int32_t>(static_cast<uint32_t>(weight) * 65537u));
    const v128_t target = widenLow(wasm_i32x4_splat(static_cast<int32_t>(to)), zero);
    for (; i + 4 <= count; i += 4) {
        const v128_t from = load(src + i);
        const v128_t low = widenLow(from, zero);
        const v128_t high = widenHigh(from, zero);
        const v128_t stepLow = wasm_u16x8_shr(wasm_i16x8_mul(wasm_i16x8_sub(target, low), laneWeights), 8);
        const v128_t stepHigh = wasm_u16x8_shr(wasm_i16x8_mul(wasm_i16x8_sub(target, high), laneWeights), 8);
        store(dst + i, wasm_i8x16_add(from, wasm_u8x16_narrow_i16x8(stepLow, stepHigh)));
    }
    portableKernels.blendSpan(dst + i, src + i, count - i, to, weight);
}

void blurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    const v128_t zero = wasm_i32x4_splat(0);
    for (int x = 0; x < frameWidth; x += 4) {
        const int group = x / blurGroupWidth;
        // Eight taps add up to at most 8 * 255 in each 16-bit lane.
        v128_t sumLow = wasm_i16x8_splat(0);
        v128_t sumHigh = wasm_i16x8_splat(0);
        // Unrolled, the eight taps' loads overlap; clang leaves this loop rolled otherwise.
#pragma clang loop unroll(full)
        for (int k = 0; k < blurTaps; ++k) {
            const uint32_t* source = tapRows[k] + columns.groupStart[k][group];
            const int32_t* offset = columns.groupOffset[k] + x;
            const v128_t taps =
                wasm_u32x4_make(source[offset[0]], source[offset[1]], source[offset[2]], source[offset[3]]);
            sumLow = wasm_i16x8_add(sumLow, widenLow(taps, zero));
            sumHigh = wasm_i16x8_add(sumHigh, widenHigh(taps, zero));
        }
        store(out + x, wasm_u8x16_narrow_i16x8(wasm_u16x8_shr(sumLow, 3), wasm_u16x8_shr(sumHigh, 3)));
    }
}

// 16-bit values in 32-bit lanes, packed without the signed saturation of the narrow.
v128_t packWords(v128_t a, v128_t b)
{
    return wasm_i16x8_narrow_i32x4(wasm_i32x4_shr(wasm_i32x4_shl(a, 16), 16),
                                   wasm_i32x4_shr(wasm_i32x4_shl(b, 16), 16));
}

// Blue and red both keep their top five bits: a 16-bit shift by 3 puts them at the
// bottom of their halves, and one dot product moves red up to redPosition bits while
// adding blue in. Green, with its own width, takes a shift and a mask.
template <int redPosition, int greenShift, uint32_t greenMask>
v128_t toWords(v128_t p)
{
    const v128_t blueAndRed = wasm_v128_and(wasm_u16x8_shr(p, 3), wasm_i32x4_splat(0x001F001F));
    const v128_t placed = wasm_i32x4_dot_i16x8(blueAndRed, wasm_i32x4_splat(1 << (16 + redPosition) | 1));
    const v128_t green = wasm_v128_and(wasm_u32x4_shr(p, greenShift), wasm_i32x4_splat(greenMask));
    return wasm_v128_or(placed, green);
}

template <int redPosition, int greenShift, uint32_t greenMask>
void convertWords(uint8_t* dst, const uint32_t* src, int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const v128_t a = toWords<redPosition, greenShift, greenMask>(load(src + i));
        const v128_t b = toWords<redPosition, greenShift, greenMask>(load(src + i + 4));
        store(dst + 2 * i, packWords(a, b));
    }
    // The last pixels by the portable kernel of the same layout.
    (redPosition == 10 ? portableKernels.convert15 : portableKernels.convert16)(dst + 2 * i, src + i, count - i);
}

// Sixteen pixels to 48 bytes: each store's bytes are picked from two loads by one byte
// shuffle (V8 builds each as two pshufb and an OR), where the vector form packs each load
// and then shifts and ORs the packs together.
void convert24(uint8_t* dst, const uint32_t* src, int32_t count)
{
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const v128_t p0 = load(src + i);
        const v128_t p1 = load(src + i + 4);
        const v128_t p2 = load(src + i + 8);
        const v128_t p3 = load(src + i + 12);
        uint8_t* out = dst + 3 * i;
        store(out, wasm_i8x16_shuffle(p0, p1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 20));
        store(out + 16, wasm_i8x16_shuffle(p1, p2, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 20, 21, 22, 24, 25));
        store(out + 32, wasm_i8x16_shuffle(p2, p3, 10, 12, 13, 14, 16, 17, 18, 20, 21, 22, 24, 25, 26, 28, 29, 30));
    }
    portableKernels.convert24(dst + 3 * i, src + i, count - i);
}

}  // namespace

void simd128BlendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    blendRun(dst, src, count, to, weight);
}

void simd128BlurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    blurRow(out, tapRows, columns);
}

void simd128Convert15(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<10, 6, 0x03E0u>(dst, src, count);
}

void simd128Convert16(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<11, 5, 0x07E0u>(dst, src, count);
}

void simd128Convert24(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convert24(dst, src, count);
}
