/*
 * Lets the kernel-table setup (initX86Kernels, sse2Kernels, avx2Kernels) assign these functions
 * over vector-kernel entries, so each signature has to match the RenderKernels member it replaces.
 */
#pragma once

#include "render/kernels.h"

// The hand-written x86 kernels (x86_overrides_sse2.cpp, x86_overrides_avx2.cpp).
void sse2BlendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight);
void avx2BlendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight);
void avx2BlurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns);
void avx2Convert24(uint8_t* dst, const uint32_t* src, int32_t count);
void avx2RotoRow(uint32_t* dst, const uint32_t* texture, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV);
