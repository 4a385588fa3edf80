#pragma once

// Whether the processor runs SSE2 instructions. Built without SSE, like its caller,
// the 32-bit intro's entry point (win_sse2_gate.cpp).
bool processorHasSse2();
