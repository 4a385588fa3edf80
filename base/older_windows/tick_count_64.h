#pragma once

#include <cstdint>

// Milliseconds in `count` ticks of a counter running at `frequency` ticks a second,
// without the overflow of count * 1000 (a counter at a few GHz passes 2^63 / 1000
// after a few weeks of uptime).
uint64_t millisecondsFromCounter(int64_t count, int64_t frequency);
