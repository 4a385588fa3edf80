#include <emmintrin.h>

#include "render/x86_overrides.h"

// SSE2 kernels that beat the vector kernels' 16-byte build by more than the same code
// measured twice differs (kernel_check --time): the blend unpacks bytes to 16-bit lanes
// and packs them back with saturation, where the portable form masks and shifts each
// half of a pixel; the 5-5-5 and 5-6-5 words use the multiply-add and pack, where the
// portable form shuffles lanes (SSE2 has no byte shuffle to narrow lanes with). The
// blur written the same way measured no faster than the vector build, which runs instead.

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

// 16-bit values in 32-bit lanes, packed without the signed saturation of packs.
__m128i packWords(__m128i a, __m128i b)
{
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
}

// Blue and red both keep their top five bits: a 16-bit shift by 3 puts them at the
// bottom of their halves, and one multiply-add moves red up to redShift bits while
// adding blue in. Green, with its own width, takes a shift and a mask.
template <int redPosition, int greenShift, uint32_t greenMask>
__m128i toWords(__m128i p)
{
    const __m128i blueAndRed = _mm_and_si128(_mm_srli_epi16(p, 3), _mm_set1_epi32(0x001F001F));
    const __m128i placed = _mm_madd_epi16(blueAndRed, _mm_set1_epi32(1 << (16 + redPosition) | 1));
    const __m128i green = _mm_and_si128(_mm_srli_epi32(p, greenShift), _mm_set1_epi32(greenMask));
    return _mm_or_si128(placed, green);
}

template <int redPosition, int greenShift, uint32_t greenMask>
void convertWords(uint8_t* dst, const uint32_t* src, int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i a = toWords<redPosition, greenShift, greenMask>(load(src + i));
        const __m128i b = toWords<redPosition, greenShift, greenMask>(load(src + i + 4));
        store(dst + 2 * i, packWords(a, b));
    }
    // The last pixels by the portable kernel of the same layout.
    (redPosition == 10 ? portableKernels.convert15 : portableKernels.convert16)(dst + 2 * i, src + i, count - i);
}

}  // namespace

void sse2BlendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    blendRun(dst, src, count, to, weight);
}

void sse2Convert15(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<10, 6, 0x03E0u>(dst, src, count);
}

void sse2Convert16(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<11, 5, 0x07E0u>(dst, src, count);
}
