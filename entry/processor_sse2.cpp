#include "entry/processor_sse2.h"

#include <cpuid.h>

bool processorHasSse2()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    // False as well on a processor too old to answer (no CPUID).
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0;
}
