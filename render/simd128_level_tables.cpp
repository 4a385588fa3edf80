#include "render/kernels.h"

// The page's SIMD level: the vector kernels, with the hand-written ones that measured
// faster (render/simd128_overrides.cpp) in their places.

const RenderKernels& simd128Kernels()
{
    static const RenderKernels kernels = [] {
        RenderKernels chosen = simd128VectorKernels;
        chosen.blendSpan = simd128BlendSpan;
        chosen.blurRow = simd128BlurRow;
        chosen.convert15 = simd128Convert15;
        chosen.convert16 = simd128Convert16;
        chosen.convert24 = simd128Convert24;
        return chosen;
    }();
    return kernels;
}
