/*
 * Steps one thread-local linear congruential state; nextRandom returns its bits 16 to 30, so
 * 0..32767.
 */
#include "base/random.h"

namespace {
thread_local uint32_t threadRandomState = 1;
}

uint32_t& randomState()
{
    return threadRandomState;
}

int32_t nextRandom()
{
    threadRandomState = threadRandomState * randomMultiplier + randomIncrement;
    return static_cast<int32_t>((threadRandomState >> 16) & 0x7FFF);
}
