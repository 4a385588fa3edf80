#pragma once

#include "render/kernels.h"

// vector_kernels.cpp built once per instruction set (render/CMakeLists.txt), each
// build's whole table; a build holds those of its processor family.
extern const RenderKernels sse2VectorKernels;
extern const RenderKernels avx2VectorKernels;
extern const RenderKernels neonVectorKernels;
extern const RenderKernels simd128VectorKernels;
