#include "render/simd_level.h"

#include <atomic>

#include "render/kernels.h"

namespace {

SimdLevel detectLevel()
{
#if defined(INTRO_X86_KERNELS)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? SimdLevel::avx2 : SimdLevel::sse2;
#elif defined(INTRO_WASM_SIMD_KERNELS)
    return SimdLevel::sse2;  // the module would not have loaded without wasm SIMD
#else
    return SimdLevel::portable;
#endif
}

const RenderKernels& kernelsFor(SimdLevel level)
{
    switch (level) {
#if defined(INTRO_X86_KERNELS)
    case SimdLevel::avx2:
        return avx2Kernels;
#endif
#if defined(INTRO_X86_KERNELS) || defined(INTRO_WASM_SIMD_KERNELS)
    case SimdLevel::sse2:
        return sse2Kernels;
#endif
    default:
        return portableKernels;
    }
}

// -1 until the first use picks the highest level.
std::atomic<int> chosenLevel{-1};

}  // namespace

SimdLevel highestSimdLevel()
{
    static const SimdLevel highest = detectLevel();
    return highest;
}

SimdLevel activeSimdLevel()
{
    const int level = chosenLevel.load(std::memory_order_relaxed);
    return level < 0 ? highestSimdLevel() : static_cast<SimdLevel>(level);
}

void useSimdLevel(SimdLevel level)
{
    if (static_cast<int>(level) > static_cast<int>(highestSimdLevel())) {
        level = highestSimdLevel();
    }
    chosenLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

const char* simdLevelName(SimdLevel level)
{
    switch (level) {
    case SimdLevel::avx2:
        return "avx2";
    case SimdLevel::sse2:
#if defined(INTRO_WASM_SIMD_KERNELS)
        return "sse2 on wasm simd128";
#else
        return "sse2";
#endif
    default:
        return "portable";
    }
}

const RenderKernels& activeKernels()
{
    return kernelsFor(activeSimdLevel());
}
