#include <wasm_simd128.h>

#include "render/simd128_overrides.h"

// SIMD128 kernels that beat the vector kernels' build by more than the same code measured
// twice differs (kernel_check --time under node): the blur widens its taps' bytes by
// interleaving with zero, adds them in 16-bit lanes and unrolls its eight taps, where
// the vector form masks and shifts each half of a pixel; the 24-bit bytes take one byte
// shuffle per store. (The blend and the 5-5-5 and 5-6-5 words are the vector build's,
// with its interleave, narrow and dot-product primitives.)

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

void simd128BlurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    blurRow(out, tapRows, columns);
}

void simd128Convert24(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convert24(dst, src, count);
}
