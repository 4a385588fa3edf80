#include <emmintrin.h>

#include "render/x86_overrides.h"

// The SSE2 blend, kept over the vector kernels' 16-byte build because the scenes
// measure faster with it (bench/compare.sh): toward black it takes the high half of
// (f << 8) * (256 - w) with one mulhi, where the vector form multiplies and shifts,
// and the darkened bands, which blend whole rows toward black, ran 10% faster.

namespace {

__m128i load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

void store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

void blendRun(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    const __m128i zero = _mm_setzero_si128();
    int32_t i = 0;
    if (to == 0 && weight >= 0 && weight <= 256) {
        // Toward black with an ordinary weight every byte becomes floor(f * (256 - w) / 256):
        // the high half of (f << 8) * (256 - w).
        const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(256 - weight));
        for (; i + 4 <= count; i += 4) {
            const __m128i from = load(src + i);
            const __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, from), keep);
            const __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, from), keep);
            store(dst + i, _mm_packus_epi16(low, high));
        }
    }
    // Each 32-bit element holds weight * 65537: the blue/red and green/top lane weights.
    const __m128i laneWeights = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(weight) * 65537u));
    const __m128i target = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(to)), zero);
    for (; i + 4 <= count; i += 4) {
        const __m128i from = load(src + i);
        const __m128i low = _mm_unpacklo_epi8(from, zero);
        const __m128i high = _mm_unpackhi_epi8(from, zero);
        const __m128i stepLow = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(target, low), laneWeights), 8);
        const __m128i stepHigh = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(target, high), laneWeights), 8);
        store(dst + i, _mm_add_epi8(from, _mm_packus_epi16(stepLow, stepHigh)));
    }
    portableKernels.blendSpan(dst + i, src + i, count - i, to, weight);
}

}  // namespace

void sse2BlendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    blendRun(dst, src, count, to, weight);
}
