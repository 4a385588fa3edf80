/*
 * Picks which table of render kernels the renderer uses. Each level's table starts as a copy of
 * the portable kernels and is then overwritten by its architecture's init function. A level counts
 * as runnable only when this build compiled it and, for avx2, the processor also reports it. The
 * runnable levels are found once, in enum order, so the highest is the last. The choice is held in
 * an atomic that stays at -1 until useSimdLevel stores a level; until then the highest level is
 * active.
 */
#include "render/simd_level.h"

#include <array>
#include <atomic>
#include <iterator>
#include <cstring>

#include "render/kernels.h"
#include "render/vector_kernels.h"

namespace {

// Kept in enum order, because kernelsOf indexes its tables by each level's enum value and
// detectLevels relies on this order to put the highest runnable level last.
constexpr SimdLevel allLevels[] = {SimdLevel::portable, SimdLevel::sse2, SimdLevel::avx2, SimdLevel::neon,
                                   SimdLevel::simd128};

constexpr int levelCount = static_cast<int>(std::size(allLevels));

// Whether this build has kernels of the level (render/CMakeLists.txt builds those of
// its processor family).
bool buildHas(SimdLevel level)
{
    switch (level) {
    case SimdLevel::portable:
        return true;
    case SimdLevel::sse2:
    case SimdLevel::avx2:
#if defined(INTRO_X86_KERNELS)
        return true;
#else
        return false;
#endif
    case SimdLevel::neon:
#if defined(INTRO_NEON_KERNELS)
        return true;
#else
        return false;
#endif
    case SimdLevel::simd128:
#if defined(INTRO_SIMD128_KERNELS)
        return true;
#else
        return false;
#endif
    }
    return false;
}

// A level's table: the portable kernels, then what the level's architecture overwrites.
RenderKernels fillKernels([[maybe_unused]] SimdLevel level)
{
    RenderKernels kernels = portableKernels;
#if defined(INTRO_X86_KERNELS)
    initX86Kernels(kernels, level);
#endif
#if defined(INTRO_NEON_KERNELS)
    initNeonKernels(kernels, level);
#endif
#if defined(INTRO_SIMD128_KERNELS)
    initSimd128Kernels(kernels, level);
#endif
    return kernels;
}

// The kernels of a level, or null where this build has none.
const RenderKernels* kernelsOf(SimdLevel level)
{
    // Filled once for all five levels on the first lookup; the level is checked against the build
    // only afterwards, when choosing what to return.
    static const auto tables = [] {
        std::array<RenderKernels, levelCount> filled{};
        for (SimdLevel each : allLevels) {
            filled[static_cast<size_t>(each)] = fillKernels(each);
        }
        return filled;
    }();
    return buildHas(level) ? &tables[static_cast<size_t>(level)] : nullptr;
}

bool processorRuns(SimdLevel level)
{
#if defined(INTRO_X86_KERNELS)
    // Only avx2 needs a run-time check of the processor; every other level runs wherever this
    // build has it.
    if (level == SimdLevel::avx2) {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
    }
#endif
    // SSE2 is the floor of our x86 builds, NEON of 64-bit ARM; a wasm module built
    // with SIMD does not load where there is none.
    return kernelsOf(level) != nullptr;
}

std::vector<SimdLevel> detectLevels()
{
    std::vector<SimdLevel> levels;
    for (SimdLevel level : allLevels) {
        if (processorRuns(level)) {
            levels.push_back(level);
        }
    }
    return levels;
}

const std::vector<SimdLevel>& levelsHere()
{
    static const std::vector<SimdLevel> levels = detectLevels();
    return levels;
}

// -1 until the first use picks the highest level.
std::atomic<int> chosenLevel{-1};

}  // namespace

std::vector<SimdLevel> runnableSimdLevels()
{
    return levelsHere();
}

bool simdLevelRuns(SimdLevel level)
{
    for (SimdLevel here : levelsHere()) {
        if (here == level) {
            return true;
        }
    }
    return false;
}

SimdLevel highestSimdLevel()
{
    // The list is never empty, since the portable level is always built and always runs, so back()
    // always has a level.
    return levelsHere().back();
}

SimdLevel activeSimdLevel()
{
    const int level = chosenLevel.load(std::memory_order_relaxed);
    // Any stored level either passed simdLevelRuns or came from highestSimdLevel.
    return level < 0 ? highestSimdLevel() : static_cast<SimdLevel>(level);
}

void useSimdLevel(SimdLevel level)
{
    if (!simdLevelRuns(level)) {
        level = highestSimdLevel();
    }
    chosenLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

const char* simdLevelName(SimdLevel level)
{
    switch (level) {
    case SimdLevel::sse2:
        return "sse2";
    case SimdLevel::avx2:
        return "avx2";
    case SimdLevel::neon:
        return "neon";
    case SimdLevel::simd128:
        return "simd128";
    default:
        return "portable";
    }
}

const char* useSimdLevelNamed(const char* name)
{
    for (SimdLevel level : allLevels) {
        if (std::strcmp(name, simdLevelName(level)) == 0) {
            if (!simdLevelRuns(level)) {
                return "that level does not run here (this build or this processor lacks it)";
            }
            useSimdLevel(level);
            return nullptr;
        }
    }
    return "no such level (portable, sse2, avx2, neon, simd128)";
}

const RenderKernels& activeKernels()
{
    // The active level always runs, so this build has it and kernelsOf does not return null here.
    return *kernelsOf(activeSimdLevel());
}

std::vector<NamedKernels> kernelTablesOfThisBuild()
{
    std::vector<NamedKernels> tables{{"portable", &portableKernels, SimdLevel::portable}};
#if defined(INTRO_X86_KERNELS)
    tables.push_back({"sse2 vector build", &sse2VectorKernels, SimdLevel::sse2});
    tables.push_back({"avx2 vector build", &avx2VectorKernels, SimdLevel::avx2});
#endif
#if defined(INTRO_NEON_KERNELS)
    tables.push_back({"neon vector build", &neonVectorKernels, SimdLevel::neon});
#endif
#if defined(INTRO_SIMD128_KERNELS)
    tables.push_back({"simd128 vector build", &simd128VectorKernels, SimdLevel::simd128});
#endif
    // The vector builds above are listed as tables on their own, while these entries are each
    // built level's full table, the portable kernels plus overrides, whether or not this processor
    // runs it.
    for (SimdLevel level : allLevels) {
        if (level != SimdLevel::portable && buildHas(level)) {
            tables.push_back({simdLevelName(level), kernelsOf(level), level});
        }
    }
    return tables;
}
