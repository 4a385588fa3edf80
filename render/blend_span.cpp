/*
 * Forwards to the active kernel table's blendSpan and does nothing for counts of zero or below.
 */
#include "render/blend.h"
#include "render/kernels.h"

void blendSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t to, int32_t weight)
{
    if (count > 0) {
        activeKernels().blendSpan(dst, src, count, to, weight);
    }
}
