// The renderer's vector kernels, written once with the compilers' vector extensions and
// built once per instruction set (render/CMakeLists.txt): INTRO_VECTOR_BYTES is the
// vector width of the build and INTRO_VECTOR_ISA its instruction set, which names its
// table (vector_kernels.h). Every build equals the portable kernels pixel for pixel.
//
// A build above the processor's floor (AVX2) is reached only through the run-time
// choice of kernels, so nothing here may be shared with other objects: every helper has
// internal linkage and no library function template is instantiated.
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "base/random.h"
#include "render/blend.h"
#include "render/kernels.h"
#include "render/vector_kernels.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are stored as little-endian lanes");

namespace {

constexpr int vectorBytes = INTRO_VECTOR_BYTES;
constexpr int lanes = vectorBytes / 4;
static_assert(lanes == 4 || lanes == blurGroupWidth, "a vector of blur pixels lies within one group");

// `lanes` pixels, or the same bytes as twice as many 16-bit lanes.
typedef uint32_t U32 __attribute__((vector_size(vectorBytes)));
typedef uint16_t U16 __attribute__((vector_size(vectorBytes)));
typedef uint8_t U8 __attribute__((vector_size(vectorBytes)));
typedef uint8_t HalfU8 __attribute__((vector_size(vectorBytes / 2)));
// Four pixels, whatever the build's width: the conversions that move bytes across
// lanes work on 16 bytes at a time, which every instruction set shuffles within.
typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef uint64_t U64x2 __attribute__((vector_size(16)));
typedef uint8_t U8x16 __attribute__((vector_size(16)));
typedef uint8_t U8x8 __attribute__((vector_size(8)));
using Lanes = std::make_index_sequence<lanes>;
using HalfBytes = std::make_index_sequence<vectorBytes / 2>;

template <typename Vector>
Vector load(const void* p)
{
    Vector v;
    __builtin_memcpy(&v, p, sizeof(v));
    return v;
}

template <typename Vector>
void store(void* p, Vector v)
{
    __builtin_memcpy(p, &v, sizeof(v));
}

U32 splat(uint32_t value)
{
    return U32{} + value;
}

U16 as16(U32 v)
{
    return __builtin_bit_cast(U16, v);
}

// The lanes' pixels read one by one, built as one vector: element by element is slower.
template <std::size_t... lane>
U32 gather(const uint32_t* source, U32 index, std::index_sequence<lane...>)
{
    return U32{source[index[lane]]...};
}

// Blue and red, or green and the top byte (shifted down), in the low bytes of the
// 16-bit lanes, so that each byte has a lane of its own for arithmetic.
constexpr uint32_t lowBytes = 0x00FF00FFu;
constexpr uint32_t highBytes = 0xFF00FF00u;

// The low 16 bits of value in every 16-bit lane.
U16 splat16(uint32_t value)
{
    return __builtin_bit_cast(U16, splat((value & 0xFFFFu) * 0x10001u));
}

// Bytes to 16-bit lanes and back: widenFirst and widenSecond put the bytes of two halves
// of v each in a 16-bit lane of its own, and narrow, given values below 256, undoes them.
// A pixel's bytes keep their order, so lane i of either half is byte i % 4 of its pixel;
// which pixels make up a half is the instruction set's choice. This is all the blend
// needs of one: x86 unpacks with zero and packs with saturation (AVX2 within each
// 128-bit half, both ways, so the pixels come back in order); WebAssembly interleaves
// with zero, which V8 builds as one unpack, and narrows with saturation; elsewhere
// the compiler's shuffles and conversions, which on those two sets it builds as a
// shuffle of two vectors.
#if defined(__AVX2__) && INTRO_VECTOR_BYTES == 32
U16 widenFirst(U8 v)
{
    return __builtin_bit_cast(U16, _mm256_unpacklo_epi8(__builtin_bit_cast(__m256i, v), _mm256_setzero_si256()));
}

U16 widenSecond(U8 v)
{
    return __builtin_bit_cast(U16, _mm256_unpackhi_epi8(__builtin_bit_cast(__m256i, v), _mm256_setzero_si256()));
}

U8 narrow(U16 first, U16 second)
{
    return __builtin_bit_cast(
        U8, _mm256_packus_epi16(__builtin_bit_cast(__m256i, first), __builtin_bit_cast(__m256i, second)));
}
#elif defined(__SSE2__) && INTRO_VECTOR_BYTES == 16
U16 widenFirst(U8 v)
{
    return __builtin_bit_cast(U16, _mm_unpacklo_epi8(__builtin_bit_cast(__m128i, v), _mm_setzero_si128()));
}

U16 widenSecond(U8 v)
{
    return __builtin_bit_cast(U16, _mm_unpackhi_epi8(__builtin_bit_cast(__m128i, v), _mm_setzero_si128()));
}

U8 narrow(U16 first, U16 second)
{
    return __builtin_bit_cast(
        U8, _mm_packus_epi16(__builtin_bit_cast(__m128i, first), __builtin_bit_cast(__m128i, second)));
}
#elif defined(__wasm_simd128__) && INTRO_VECTOR_BYTES == 16
U16 widenFirst(U8 v)
{
    const v128_t bytes = __builtin_bit_cast(v128_t, v);
    return __builtin_bit_cast(
        U16, wasm_i8x16_shuffle(bytes, wasm_i32x4_splat(0), 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

U16 widenSecond(U8 v)
{
    const v128_t bytes = __builtin_bit_cast(v128_t, v);
    return __builtin_bit_cast(U16, wasm_i8x16_shuffle(bytes, wasm_i32x4_splat(0), 8, 24, 9, 25, 10, 26, 11, 27, 12, 28,
                                                      13, 29, 14, 30, 15, 31));
}

U8 narrow(U16 first, U16 second)
{
    return __builtin_bit_cast(
        U8, wasm_u8x16_narrow_i16x8(__builtin_bit_cast(v128_t, first), __builtin_bit_cast(v128_t, second)));
}
#else
template <std::size_t... byte>
U16 widenFirst(U8 v, std::index_sequence<byte...>)
{
    return __builtin_convertvector(__builtin_shufflevector(v, v, byte...), U16);
}

template <std::size_t... byte>
U16 widenSecond(U8 v, std::index_sequence<byte...>)
{
    return __builtin_convertvector(__builtin_shufflevector(v, v, (byte + vectorBytes / 2)...), U16);
}

template <std::size_t... byte>
U8 narrow(U16 first, U16 second, std::index_sequence<byte...>)
{
    return __builtin_shufflevector(__builtin_convertvector(first, HalfU8), __builtin_convertvector(second, HalfU8),
                                   byte..., (byte + vectorBytes / 2)...);
}

U16 widenFirst(U8 v)
{
    return widenFirst(v, HalfBytes{});
}

U16 widenSecond(U8 v)
{
    return widenSecond(v, HalfBytes{});
}

U8 narrow(U16 first, U16 second)
{
    return narrow(first, second, HalfBytes{});
}
#endif

void blendRun(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    int32_t i = 0;
    if (to == 0 && weight >= 0 && weight <= 256) {
        // Toward black with an ordinary weight every byte becomes floor(f * (256 - w) / 256),
        // and f * (256 - w) fits a 16-bit lane.
        const U16 keep = splat16(static_cast<uint32_t>(256 - weight));
        for (; i + lanes <= count; i += lanes) {
            const U8 from = load<U8>(src + i);
            store(dst + i, narrow(widenFirst(from) * keep >> 8, widenSecond(from) * keep >> 8));
        }
    }
    // As blendColour: blue and red take the low half of weight * 65537, green and the
    // top byte its high half; products are kept modulo 2^16, and the step, below 256,
    // is added to the byte modulo 256.
    const U16 laneWeights = as16(splat(static_cast<uint32_t>(weight) * 65537u));
    const U16 target = widenFirst(__builtin_bit_cast(U8, splat(to)));
    for (; i + lanes <= count; i += lanes) {
        const U8 from = load<U8>(src + i);
        const U16 stepFirst = (target - widenFirst(from)) * laneWeights >> 8;
        const U16 stepSecond = (target - widenSecond(from)) * laneWeights >> 8;
        store(dst + i, from + narrow(stepFirst, stepSecond));
    }
    for (; i < count; ++i) {
        dst[i] = blendColour(src[i], to, weight);
    }
}

// The taps of the build's lanes of pixels, from one source row.
U32 tapsOf(const uint32_t* source, const int32_t* offset)
{
#if INTRO_VECTOR_BYTES == 32 && !defined(__clang__)
    // A group's taps lie within 8 neighbouring source pixels: one load, one permute.
    return __builtin_shuffle(load<U32>(source), load<U32>(offset));
#else
    return gather(source, load<U32>(offset), Lanes{});
#endif
}

void blurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns)
{
    for (int x = 0; x < frameWidth; x += lanes) {
        const int group = x / blurGroupWidth;
        // Eight taps add up to at most 8 * 255 in each 16-bit lane.
        U32 sumBlueRed = {};
        U32 sumGreenTop = {};
        for (int k = 0; k < blurTaps; ++k) {
            const U32 taps = tapsOf(tapRows[k] + columns.groupStart[k][group], columns.groupOffset[k] + x);
            sumBlueRed += taps & lowBytes;
            sumGreenTop += (taps >> 8) & lowBytes;
        }
        store(out + x, ((sumBlueRed >> 3) & lowBytes) | ((sumGreenTop << 5) & highBytes));
    }
}

// The 5-5-5 and 5-6-5 words' two steps an instruction set may do in one: blue at the
// bottom of each 32-bit lane and red at the bottom of its upper half, both below 32,
// put together with red moved up to redPosition; and the low halves of a's and b's
// 32-bit lanes (all below 65536), in order. x86 multiplies and adds the 16-bit halves
// (madd) and packs with signed saturation after sign-extending the halves (SSE2 has no
// unsigned pack of 32-bit lanes) or without it (AVX2, within 128-bit halves, then puts
// them in order); WebAssembly takes the dot product and the unsigned narrow; elsewhere
// shifts and masks, and a shuffle of the halves.
#if defined(__SSE2__) || (defined(__wasm_simd128__) && INTRO_VECTOR_BYTES == 16)
template <int redPosition>
U32 placeBlueAndRed(U32 blueAndRed)
{
    constexpr int32_t factors = 1 << (16 + redPosition) | 1;
#if defined(__AVX2__) && INTRO_VECTOR_BYTES == 32
    return __builtin_bit_cast(U32,
                              _mm256_madd_epi16(__builtin_bit_cast(__m256i, blueAndRed), _mm256_set1_epi32(factors)));
#elif defined(__SSE2__)
    return __builtin_bit_cast(U32, _mm_madd_epi16(__builtin_bit_cast(__m128i, blueAndRed), _mm_set1_epi32(factors)));
#else
    return __builtin_bit_cast(U32,
                              wasm_i32x4_dot_i16x8(__builtin_bit_cast(v128_t, blueAndRed), wasm_i32x4_splat(factors)));
#endif
}

U16 lowHalves(U32 a, U32 b)
{
#if defined(__AVX2__) && INTRO_VECTOR_BYTES == 32
    const __m256i packed = _mm256_packus_epi32(__builtin_bit_cast(__m256i, a), __builtin_bit_cast(__m256i, b));
    return __builtin_bit_cast(U16, _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
#elif defined(__SSE2__)
    const __m128i signedA = _mm_srai_epi32(_mm_slli_epi32(__builtin_bit_cast(__m128i, a), 16), 16);
    const __m128i signedB = _mm_srai_epi32(_mm_slli_epi32(__builtin_bit_cast(__m128i, b), 16), 16);
    return __builtin_bit_cast(U16, _mm_packs_epi32(signedA, signedB));
#else
    return __builtin_bit_cast(U16,
                              wasm_u16x8_narrow_i32x4(__builtin_bit_cast(v128_t, a), __builtin_bit_cast(v128_t, b)));
#endif
}
#else
template <int redPosition>
U32 placeBlueAndRed(U32 blueAndRed)
{
    return (blueAndRed & 0x1Fu) | ((blueAndRed >> 16) << redPosition);
}

template <std::size_t... lane>
U16 lowHalves(U32 a, U32 b, std::index_sequence<lane...>)
{
    return __builtin_shufflevector(as16(a), as16(b), (2 * lane)...);
}

U16 lowHalves(U32 a, U32 b)
{
    return lowHalves(a, b, std::make_index_sequence<2 * lanes>{});
}
#endif

// A pixel's top five bits of red at redPosition, its green shifted down and masked,
// and the top five bits of blue at the bottom: 5-5-5 and 5-6-5 alike.
template <int redPosition, int greenShift, uint32_t greenMask>
U32 toWords(U32 p)
{
    return placeBlueAndRed<redPosition>((p >> 3) & 0x001F001Fu) | ((p >> greenShift) & greenMask);
}

template <int redPosition, int greenShift, uint32_t greenMask>
void convertWords(uint8_t* dst, const uint32_t* src, int32_t count)
{
    int32_t i = 0;
    for (; i + 2 * lanes <= count; i += 2 * lanes) {
        const U32 a = toWords<redPosition, greenShift, greenMask>(load<U32>(src + i));
        const U32 b = toWords<redPosition, greenShift, greenMask>(load<U32>(src + i + lanes));
        store(dst + 2 * i, lowHalves(a, b));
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

// Bytes moved toward the start of the vector by `shift`, zeros coming in: a whole-vector
// shift on every instruction set.
template <std::size_t shift, std::size_t... byte>
U8x16 shiftDown(U8x16 v, std::index_sequence<byte...>)
{
    return __builtin_shufflevector(v, U8x16{}, (byte + shift)...);
}

template <std::size_t shift>
U8x16 shiftDown(U8x16 v)
{
    return shiftDown<shift>(v, std::make_index_sequence<16>{});
}

template <std::size_t shift, std::size_t... byte>
U8x16 shiftUp(U8x16 v, std::index_sequence<byte...>)
{
    return __builtin_shufflevector(U8x16{}, v, (byte + 16 - shift)...);
}

// Four pixels' low three bytes side by side in the first 12 bytes, zeros after: each
// pair of pixels packs its six bytes within 64 bits, and the second pair moves down.
U8x16 packTriples(U32x4 pixels)
{
    const U64x2 pairs = __builtin_bit_cast(U64x2, pixels);
    const U64x2 six = (pairs & 0xFFFFFFu) | ((pairs >> 8) & 0xFFFFFF000000u);
    const U64x2 first = six & U64x2{~0ull, 0};
    const U64x2 second = six & U64x2{0, ~0ull};
    return __builtin_bit_cast(U8x16, first) | shiftDown<2>(__builtin_bit_cast(U8x16, second));
}

void convert24(uint8_t* dst, const uint32_t* src, int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const U8x16 a = packTriples(load<U32x4>(src + i));
        const U8x16 b = packTriples(load<U32x4>(src + i + 4));
        uint8_t* out = dst + 3 * i;
        store(out, a | shiftUp<12>(b, std::make_index_sequence<16>{}));
        const U8x16 rest = shiftDown<4>(b);
        store(out + 16, __builtin_shufflevector(rest, rest, 0, 1, 2, 3, 4, 5, 6, 7));
    }
    for (; i < count; ++i) {
        const uint32_t p = src[i];
        dst[3 * i] = static_cast<uint8_t>(p);
        dst[3 * i + 1] = static_cast<uint8_t>(p >> 8);
        dst[3 * i + 2] = static_cast<uint8_t>(p >> 16);
    }
}

// 0x??RRGGBB to the bytes R, G, B, 255: red and blue trade places, the top byte is set.
void convertRgba(uint8_t* dst, const uint32_t* src, int32_t count)
{
    auto toRgba = [](auto p) { return ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16) | (p & 0xFF00u) | 0xFF000000u; };
    int32_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        store(dst + 4 * i, toRgba(load<U32>(src + i)));
    }
    for (; i < count; ++i) {
        store(dst + 4 * i, toRgba(src[i]));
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
        for (int32_t k = 0; k < times; ++k) {
            store(run + 4 * k, src[i]);
        }
    }
    return i;
}

// 16-byte stores: wider ones measured slower on the CPUs tried.
void repeatPixels(uint8_t* dst, const uint32_t* src, int32_t count, int32_t times)
{
    int32_t i = writeUntilAligned(dst, src, count, times);
    if (times == 2) {
        for (; i + 4 <= count; i += 4) {
            const U32x4 p = load<U32x4>(src + i);
            uint8_t* out = dst + 8 * i;
            store(out, __builtin_shufflevector(p, p, 0, 0, 1, 1));
            store(out + 16, __builtin_shufflevector(p, p, 2, 2, 3, 3));
        }
    } else if (times == 3) {
        for (; i + 4 <= count; i += 4) {
            const U32x4 p = load<U32x4>(src + i);
            uint8_t* out = dst + 12 * i;
            store(out, __builtin_shufflevector(p, p, 0, 0, 0, 1));
            store(out + 16, __builtin_shufflevector(p, p, 1, 1, 2, 2));
            store(out + 32, __builtin_shufflevector(p, p, 2, 3, 3, 3));
        }
    } else if (times == 4) {
        for (; i + 4 <= count; i += 4) {
            const U32x4 p = load<U32x4>(src + i);
            uint8_t* out = dst + 16 * i;
            store(out, __builtin_shufflevector(p, p, 0, 0, 0, 0));
            store(out + 16, __builtin_shufflevector(p, p, 1, 1, 1, 1));
            store(out + 32, __builtin_shufflevector(p, p, 2, 2, 2, 2));
            store(out + 48, __builtin_shufflevector(p, p, 3, 3, 3, 3));
        }
    } else if (times > 4) {
        // Whole vectors of one pixel; the last one ends exactly where the pixel's run does.
        for (; i < count; ++i) {
            const U32x4 p = U32x4{} + src[i];
            uint8_t* run = dst + static_cast<int64_t>(i) * times * 4;
            for (int32_t k = 0; k + 4 < times; k += 4) {
                store(run + 4 * k, p);
            }
            store(run + 4 * (times - 4), p);
        }
    }
    for (; i < count; ++i) {
        for (int32_t k = 0; k < times; ++k) {
            store(dst + (static_cast<int64_t>(i) * times + k) * 4, src[i]);
        }
    }
}

void rotoRow(uint32_t* dst, const uint32_t* texture, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV)
{
    // Lane j samples after j + 1 steps; each vector moves `lanes` steps on.
    U32 us = {};
    U32 vs = {};
    for (int j = 0; j < lanes; ++j) {
        us[j] = u + static_cast<uint32_t>(j + 1) * stepU;
        vs[j] = v + static_cast<uint32_t>(j + 1) * stepV;
    }
    const uint32_t moveU = lanes * stepU;
    const uint32_t moveV = lanes * stepV;
    for (int x = 0; x < frameWidth; x += lanes) {
        const U32 index = ((vs >> 5) & 0xF0u) | ((us >> 9) & 0x0Fu);
        store(dst + x, gather(texture, index, Lanes{}));
        us += moveU;
        vs += moveV;
    }
}

U32 grey(U32 state)
{
    const U32 level = (state >> 16) & 63u;
    const U32 twice = level | (level << 8);
    return twice | (twice << 16);
}

void noise(uint32_t* dst, int32_t count, uint32_t* state)
{
    // Two vectors of interleaved generators, each jumping as many steps as there are.
    constexpr int generators = 2 * lanes;
    constexpr RandomJump jump = randomJump(generators, randomMultiplier, randomIncrement);
    uint32_t s = *state;
    int32_t i = 0;
    if (count >= generators) {
        uint32_t first[generators];
        for (uint32_t& generator : first) {
            s = s * randomMultiplier + randomIncrement;
            generator = s;
        }
        U32 low = load<U32>(first);
        U32 high = load<U32>(first + lanes);
        U32 last = high;
        for (; i + generators <= count; i += generators) {
            store(dst + i, grey(low));
            store(dst + i + lanes, grey(high));
            last = high;
            low = low * jump.multiplier + jump.increment;
            high = high * jump.multiplier + jump.increment;
        }
        s = last[lanes - 1];
    }
    for (; i < count; ++i) {
        s = s * randomMultiplier + randomIncrement;
        dst[i] = ((s >> 16) & 63u) * 0x01010101u;
    }
    *state = s;
}

}  // namespace

#define INTRO_VECTOR_TABLE(isa) isa##VectorKernels
#define INTRO_VECTOR_TABLE_OF(isa) INTRO_VECTOR_TABLE(isa)

// sse2VectorKernels, avx2VectorKernels, neonVectorKernels or simd128VectorKernels.
const RenderKernels INTRO_VECTOR_TABLE_OF(INTRO_VECTOR_ISA) = {
    .blendSpan = blendRun,
    .blurRow = blurRow,
    .convert15 = convert15,
    .convert16 = convert16,
    .convert24 = convert24,
    .convertRgba = convertRgba,
    .repeatPixels = repeatPixels,
    .rotoRow = rotoRow,
    .noise = noise,
};
