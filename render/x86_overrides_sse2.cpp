#include <emmintrin.h>

#include "render/kernels.h"

// 5-5-5 and 5-6-5 words with SSE2's own multiply-add and pack: the vector kernels'
// portable lane shuffle measured about 1.4 times slower here (bench/run.sh, Convert/1/15
// and /16), as SSE2 has no byte shuffle to narrow 32-bit lanes with.

namespace {

__m128i load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

void store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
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
    for (; i < count; ++i) {
        const uint32_t p = src[i];
        const uint32_t word =
            (((p >> 19) & 0x1Fu) << redPosition) | ((p >> greenShift) & greenMask) | ((p >> 3) & 0x1Fu);
        dst[2 * i] = static_cast<uint8_t>(word);
        dst[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
}

}  // namespace

void sse2Convert15(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<10, 6, 0x03E0u>(dst, src, count);
}

void sse2Convert16(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<11, 5, 0x07E0u>(dst, src, count);
}
