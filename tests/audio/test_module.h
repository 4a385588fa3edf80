#pragma once

#include <cstdint>
#include <vector>

// A tiny FastTracker 2 module: two channels, one 16-row pattern, one instrument
// with a looped square wave, a note at row 0 that sounds for as long as it plays.
std::vector<uint8_t> makeTestModule();
