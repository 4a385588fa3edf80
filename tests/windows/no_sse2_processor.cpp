// A processor without SSE2, for the test of the 32-bit intro's entry point.

#include "entry/processor_sse2.h"

bool processorHasSse2()
{
    return false;
}
