#include <emmintrin.h>

#include "base/random.h"
#include "render/blend.h"
#include "render/kernels.h"

// SSE2, the baseline of every x86-64 CPU. No SSSE3 byte shuffles here.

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
    for (; i < count; ++i) {
        dst[i] = blendColour(src[i], to, weight);
    }
}

void blurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    const __m128i zero = _mm_setzero_si128();
    for (int x = 0; x < frameWidth; x += 4) {
        const int group = x / blurGroupWidth;
        __m128i sumLow = zero;
        __m128i sumHigh = zero;
        for (int k = 0; k < blurTaps; ++k) {
            const uint32_t* source = tapRows[k] + columns.groupStart[k][group];
            const int32_t* offset = columns.groupOffset[k] + x;
            const __m128i taps =
                _mm_setr_epi32(static_cast<int>(source[offset[0]]), static_cast<int>(source[offset[1]]),
                               static_cast<int>(source[offset[2]]), static_cast<int>(source[offset[3]]));
            sumLow = _mm_add_epi16(sumLow, _mm_unpacklo_epi8(taps, zero));
            sumHigh = _mm_add_epi16(sumHigh, _mm_unpackhi_epi8(taps, zero));
        }
        store(out + x, _mm_packus_epi16(_mm_srli_epi16(sumLow, 3), _mm_srli_epi16(sumHigh, 3)));
    }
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

void convert15(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<10, 6, 0x03E0u>(dst, src, count);
}

void convert16(uint8_t* dst, const uint32_t* src, int32_t count)
{
    convertWords<11, 5, 0x07E0u>(dst, src, count);
}

// Four pixels' low three bytes, side by side in the first 12 bytes.
__m128i packTriples(__m128i p)
{
    const __m128i lane0 = _mm_setr_epi32(0xFFFFFF, 0, 0, 0);
    const __m128i part0 = _mm_and_si128(p, lane0);
    const __m128i part1 = _mm_srli_si128(_mm_and_si128(p, _mm_slli_si128(lane0, 4)), 1);
    const __m128i part2 = _mm_srli_si128(_mm_and_si128(p, _mm_slli_si128(lane0, 8)), 2);
    const __m128i part3 = _mm_srli_si128(_mm_and_si128(p, _mm_slli_si128(lane0, 12)), 3);
    return _mm_or_si128(_mm_or_si128(part0, part1), _mm_or_si128(part2, part3));
}

void convert24(uint8_t* dst, const uint32_t* src, int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i a = packTriples(load(src + i));
        const __m128i b = packTriples(load(src + i + 4));
        uint8_t* out = dst + 3 * i;
        store(out, _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm_srli_si128(b, 4));
    }
    for (; i < count; ++i) {
        const uint32_t p = src[i];
        dst[3 * i] = static_cast<uint8_t>(p);
        dst[3 * i + 1] = static_cast<uint8_t>(p >> 8);
        dst[3 * i + 2] = static_cast<uint8_t>(p >> 16);
    }
}

// Pixels written one at a time until the output reaches a 16-byte boundary, when it can
// within eight pixels, so that the vector stores that follow never straddle cache lines.
int32_t writeUntilAligned(uint8_t* dst, const uint32_t* src, int32_t count, int32_t times)
{
    int32_t i = 0;
    for (; i < count && i < 8; ++i) {
        uint8_t* run = dst + static_cast<int64_t>(i) * times * 4;
        if ((reinterpret_cast<uintptr_t>(run) & 15) == 0) {
            break;
        }
        const __m128i p = _mm_cvtsi32_si128(static_cast<int>(src[i]));
        for (int32_t k = 0; k < times; ++k) {
            _mm_storeu_si32(run + 4 * k, p);
        }
    }
    return i;
}

}  // namespace

// 0x??RRGGBB to the bytes R, G, B, 255: red and blue trade places, the top byte is set.
void sse2ConvertRgba(uint8_t* dst, const uint32_t* src, int32_t count)
{
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    const __m128i green = _mm_set1_epi32(0xFF00);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = load(src + i);
        const __m128i red = _mm_and_si128(_mm_srli_epi32(p, 16), byteMask);
        const __m128i blue = _mm_slli_epi32(_mm_and_si128(p, byteMask), 16);
        store(dst + 4 * i, _mm_or_si128(_mm_or_si128(red, blue), _mm_or_si128(_mm_and_si128(p, green), opaque)));
    }
    for (; i < count; ++i) {
        const uint32_t p = src[i];
        dst[4 * i] = static_cast<uint8_t>(p >> 16);
        dst[4 * i + 1] = static_cast<uint8_t>(p >> 8);
        dst[4 * i + 2] = static_cast<uint8_t>(p);
        dst[4 * i + 3] = 0xFF;
    }
}

void sse2RepeatPixels(uint8_t* dst, const uint32_t* src, int32_t count, int32_t times)
{
    int32_t i = writeUntilAligned(dst, src, count, times);
    if (times == 2) {
        for (; i + 4 <= count; i += 4) {
            const __m128i p = load(src + i);
            uint8_t* out = dst + 8 * i;
            store(out, _mm_unpacklo_epi32(p, p));
            store(out + 16, _mm_unpackhi_epi32(p, p));
        }
    } else if (times == 3) {
        // a b c d -> a a a b, b b c c, c d d d
        for (; i + 4 <= count; i += 4) {
            const __m128i p = load(src + i);
            uint8_t* out = dst + 12 * i;
            store(out, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)));
            store(out + 16, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)));
            store(out + 32, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)));
        }
    } else if (times == 4) {
        for (; i + 4 <= count; i += 4) {
            const __m128i p = load(src + i);
            uint8_t* out = dst + 16 * i;
            store(out, _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0)));
            store(out + 16, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1)));
            store(out + 32, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2)));
            store(out + 48, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    } else if (times > 4) {
        // Whole vectors of one pixel; the last one ends exactly where the pixel's run does.
        for (; i < count; ++i) {
            const __m128i p = _mm_set1_epi32(static_cast<int>(src[i]));
            uint8_t* run = dst + static_cast<int64_t>(i) * times * 4;
            for (int32_t k = 0; k + 4 < times; k += 4) {
                store(run + 4 * k, p);
            }
            store(run + 4 * (times - 4), p);
        }
    }
    for (; i < count; ++i) {
        const __m128i p = _mm_cvtsi32_si128(static_cast<int>(src[i]));
        for (int32_t k = 0; k < times; ++k) {
            _mm_storeu_si32(dst + (static_cast<int64_t>(i) * times + k) * 4, p);
        }
    }
}

namespace {

// Low 32 bits of each lane's product with one multiplier (SSE2 has no pmulld).
__m128i multiplyLow(__m128i a, __m128i multiplier)
{
    const __m128i even = _mm_mul_epu32(a, multiplier);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), multiplier);
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

__m128i grey(__m128i state)
{
    const __m128i level = _mm_and_si128(_mm_srli_epi32(state, 16), _mm_set1_epi32(63));
    const __m128i twice = _mm_or_si128(level, _mm_slli_epi32(level, 8));
    return _mm_or_si128(twice, _mm_slli_epi32(twice, 16));
}

void noise(uint32_t* dst, int32_t count, uint32_t* state)
{
    // Eight interleaved generators, each jumping eight steps at a time.
    constexpr int lanes = 8;
    constexpr RandomJump jump = randomJump(lanes, randomMultiplier, randomIncrement);
    uint32_t s = *state;
    int32_t i = 0;
    if (count >= lanes) {
        alignas(16) uint32_t first[lanes];
        for (uint32_t& lane : first) {
            s = s * randomMultiplier + randomIncrement;
            lane = s;
        }
        const __m128i multiplier = _mm_set1_epi32(static_cast<int>(jump.multiplier));
        const __m128i increment = _mm_set1_epi32(static_cast<int>(jump.increment));
        __m128i low = load(first);
        __m128i high = load(first + 4);
        __m128i last = high;
        for (; i + lanes <= count; i += lanes) {
            store(dst + i, grey(low));
            store(dst + i + 4, grey(high));
            last = high;
            low = _mm_add_epi32(multiplyLow(low, multiplier), increment);
            high = _mm_add_epi32(multiplyLow(high, multiplier), increment);
        }
        s = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(last, _MM_SHUFFLE(3, 3, 3, 3))));
    }
    for (; i < count; ++i) {
        s = s * randomMultiplier + randomIncrement;
        dst[i] = ((s >> 16) & 63u) * 0x01010101u;
    }
    *state = s;
}

}  // namespace

// Without a gather the plain row loop is as good as it gets.
const RenderKernels sse2Kernels = {blendRun,        blurRow,          convert15,       convert16, convert24,
                                   sse2ConvertRgba, sse2RepeatPixels, portableRotoRow, noise};
