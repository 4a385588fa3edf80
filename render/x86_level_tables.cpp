#include "render/kernels.h"

// The x86 levels: the vector kernels, with the hand-written ones that measured faster
// (render/x86_overrides_*.cpp) in their places.

const RenderKernels& sse2Kernels()
{
    static const RenderKernels kernels = [] {
        RenderKernels chosen = sse2VectorKernels;
        chosen.blendSpan = sse2BlendSpan;
        chosen.blurRow = sse2BlurRow;
        chosen.convert15 = sse2Convert15;
        chosen.convert16 = sse2Convert16;
        return chosen;
    }();
    return kernels;
}

const RenderKernels& avx2Kernels()
{
    static const RenderKernels kernels = [] {
        RenderKernels chosen = avx2VectorKernels;
        chosen.blendSpan = avx2BlendSpan;
        chosen.blurRow = avx2BlurRow;
        chosen.convert15 = avx2Convert15;
        chosen.convert16 = avx2Convert16;
        chosen.convert24 = avx2Convert24;
        chosen.rotoRow = avx2RotoRow;
        // 32-byte stores of repeated pixels measure slower than the 16-byte build's.
        chosen.repeatPixels = sse2VectorKernels.repeatPixels;
        return chosen;
    }();
    return kernels;
}
