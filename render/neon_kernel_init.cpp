#include "render/kernels.h"
#include "render/vector_kernels.h"

// 64-bit ARM: NEON is the floor, and its level is the vector kernels' build whole.
void initNeonKernels(RenderKernels& kernels, SimdLevel level)
{
    if (level == SimdLevel::neon) {
        kernels = neonVectorKernels;
    }
}
