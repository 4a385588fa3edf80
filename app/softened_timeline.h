#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// The intro with its flashing stretches softened, for viewers who asked for less
// motion or fewer flashes (the page offers it; the default run never uses it). The
// same moments and the same music; two stretches differ from composeFrame:
// - each white fade rises to its peak over fadeRiseMs instead of cutting to white;
// - the break-up and the main part's mosaic-in show one step every heldStepMs and
//   dissolve from each step into the next, instead of new blocks every frame or two.
void composeSoftenedFrame(FrameBuffer& frame, int32_t elapsedMs);

inline constexpr int32_t fadeRiseMs = 400;
inline constexpr int32_t heldStepMs = 400;
