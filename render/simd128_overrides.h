#pragma once

#include "render/kernels.h"

// The hand-written SIMD128 kernels (simd128_overrides.cpp).
void simd128BlurRow(uint32_t* out, const uint32_t* const tapRows[blurTaps], const BlurColumns& columns);
void simd128Convert24(uint8_t* dst, const uint32_t* src, int32_t count);
