#pragma once

#include "render/frame_buffer.h"

// Darkens rows 21..219 toward black: ramps of weight 5..195 at the top and bottom
// and weight 200 for rows 60..180.
void darkenRowBands(FrameBuffer& frame);

// The band weight of a row, or -1 where the row is left untouched.
int bandWeight(int row);
