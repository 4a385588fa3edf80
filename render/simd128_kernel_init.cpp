#include "render/kernels.h"
#include "render/simd128_overrides.h"
#include "render/vector_kernels.h"

// The page's SIMD level: the vector kernels' build, with the hand-written ones that
// measured faster (simd128_overrides.cpp) in their places.
void initSimd128Kernels(RenderKernels& kernels, SimdLevel level)
{
    if (level != SimdLevel::simd128) {
        return;
    }
    kernels = simd128VectorKernels;
    kernels.blurRow = simd128BlurRow;
    kernels.convert24 = simd128Convert24;
}
