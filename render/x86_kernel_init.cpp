#include "render/kernels.h"
#include "render/vector_kernels.h"
#include "render/x86_overrides.h"

// The x86 levels: the vector kernels' builds, with the hand-written ones that measured
// faster (x86_overrides_*.cpp) in their places. SSE2 is the floor of our x86 builds;
// AVX2 is chosen at run time.
void initX86Kernels(RenderKernels& kernels, SimdLevel level)
{
    if (level != SimdLevel::sse2 && level != SimdLevel::avx2) {
        return;
    }
    kernels = sse2VectorKernels;
    kernels.blendSpan = sse2BlendSpan;
    if (level != SimdLevel::avx2) {
        return;
    }
    kernels.blendSpan = avx2BlendSpan;
    kernels.convert15 = avx2VectorKernels.convert15;
    kernels.convert16 = avx2VectorKernels.convert16;
    kernels.convertRgba = avx2VectorKernels.convertRgba;
    kernels.noise = avx2VectorKernels.noise;
    kernels.blurRow = avx2BlurRow;
    kernels.convert24 = avx2Convert24;
    kernels.rotoRow = avx2RotoRow;
    // repeatPixels stays the 16-byte build's: 32-byte stores of repeated pixels measure slower.
}
