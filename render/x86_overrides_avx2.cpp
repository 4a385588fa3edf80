#include <immintrin.h>

#include "render/x86_overrides.h"

// AVX2 kernels that beat the vector kernels' 32-byte build by more than the same code
// measured twice differs (kernel_check --time, and the scenes with bench/compare.sh):
// the blend, whose loop is the vector build's instruction for instruction, yet the
// opening's white fades measured 25% faster with it; the blur adds two taps at once
// with maddubs over interleaved bytes where the portable form masks and shifts each
// half of a pixel; the 24-bit bytes take one pshufb and one permute where the portable
// form moves 16 bytes at a time; the rotozoomer's row writes its eight texels straight
// to the row where the vector form builds a vector of them first. (The 16-bit words
// are the vector build's: with its pack and multiply-add primitives they measure the
// same as hand-written ones did.)
// Built with -mavx2 and reached only through the run-time choice of kernels, so
// nothing here may be shared with other files: helpers stay in this file's own
// namespace and no library templates are instantiated.

namespace {

__m256i load(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

void store(void* p, __m256i v)
{
    _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

void blendRun(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    const __m256i zero = _mm256_setzero_si256();
    int32_t i = 0;
    if (to == 0 && weight >= 0 && weight <= 256) {
        // Toward black with an ordinary weight every byte becomes floor(f * (256 - w) / 256):
        // the high half of (f << 8) * (256 - w).
        const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(256 - weight));
        for (; i + 8 <= count; i += 8) {
            const __m256i from = load(src + i);
            const __m256i low = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, from), keep);
            const __m256i high = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, from), keep);
            store(dst + i, _mm256_packus_epi16(low, high));
        }
    }
    const __m256i laneWeights = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(weight) * 65537u));
    const __m256i target = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(to)), zero);
    for (; i + 8 <= count; i += 8) {
        const __m256i from = load(src + i);
        const __m256i low = _mm256_unpacklo_epi8(from, zero);
        const __m256i high = _mm256_unpackhi_epi8(from, zero);
        const __m256i stepLow = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(target, low), laneWeights), 8);
        const __m256i stepHigh = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(target, high), laneWeights), 8);
        // unpack and pack both work within 128-bit halves, so the pixel order survives.
        store(dst + i, _mm256_add_epi8(from, _mm256_packus_epi16(stepLow, stepHigh)));
    }
    portableKernels.blendSpan(dst + i, src + i, count - i, to, weight);
}

void blurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    // maddubs over two taps' interleaved bytes adds them into 16-bit lanes in one step.
    const __m256i ones = _mm256_set1_epi8(1);
    for (int group = 0; group < blurGroups; ++group) {
        const int x = group * blurGroupWidth;
        __m256i sumLow = _mm256_setzero_si256();
        __m256i sumHigh = _mm256_setzero_si256();
        for (int k = 0; k < blurTaps; k += 2) {
            // The group's 8 taps lie within 8 neighbouring source pixels: one load, one permute.
            const __m256i first = _mm256_permutevar8x32_epi32(load(tapRows[k] + columns.groupStart[k][group]),
                                                              load(columns.groupOffset[k] + x));
            const __m256i second = _mm256_permutevar8x32_epi32(load(tapRows[k + 1] + columns.groupStart[k + 1][group]),
                                                               load(columns.groupOffset[k + 1] + x));
            sumLow = _mm256_add_epi16(sumLow, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(first, second), ones));
            sumHigh = _mm256_add_epi16(sumHigh, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(first, second), ones));
        }
        // unpack and pack both work within 128-bit halves, so the pixel order survives.
        store(out + x, _mm256_packus_epi16(_mm256_srli_epi16(sumLow, 3), _mm256_srli_epi16(sumHigh, 3)));
    }
}

void rotoRow(uint32_t* dst, const uint32_t* texture, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV)
{
    const __m256i lane = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 8);
    const __m256i stepsU = _mm256_set1_epi32(static_cast<int>(stepU));
    const __m256i stepsV = _mm256_set1_epi32(static_cast<int>(stepV));
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)), _mm256_mullo_epi32(lane, stepsU));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)), _mm256_mullo_epi32(lane, stepsV));
    const __m256i eightU = _mm256_slli_epi32(stepsU, 3);
    const __m256i eightV = _mm256_slli_epi32(stepsV, 3);
    const __m256i rowMask = _mm256_set1_epi32(0xF0);
    const __m256i columnMask = _mm256_set1_epi32(0x0F);
    for (int x = 0; x < frameWidth; x += 8) {
        const __m256i index = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(vs, 5), rowMask),
                                              _mm256_and_si256(_mm256_srli_epi32(us, 9), columnMask));
        // Eight plain loads beat a hardware gather on the CPUs measured.
        alignas(32) uint32_t indices[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(indices), index);
        for (int j = 0; j < 8; ++j) {
            dst[x + j] = texture[indices[j]];
        }
        us = _mm256_add_epi32(us, eightU);
        vs = _mm256_add_epi32(vs, eightV);
    }
}

}  // namespace

void avx2RotoRow(uint32_t* dst, const uint32_t* texture, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV)
{
    rotoRow(dst, texture, u, v, stepU, stepV);
}

void avx2BlurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    blurRow(out, tapRows, columns);
}

void avx2Convert24(uint8_t* dst, const uint32_t* src, int32_t count)
{
    // Within each half: the low three bytes of its four pixels, then four spare bytes.
    const __m256i dropTop = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                             0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i joinHalves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(load(src + i), dropTop), joinHalves);
        uint8_t* out = dst + 3 * i;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(packed, 1));
    }
    portableKernels.convert24(dst + 3 * i, src + i, count - i);
}

void avx2BlendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    blendRun(dst, src, count, to, weight);
}
