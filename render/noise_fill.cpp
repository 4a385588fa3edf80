/*
 * Fills every frame pixel with active-kernel noise, advancing randomState().
 */
#include "render/noise_fill.h"

#include "base/random.h"
#include "render/kernels.h"

void fillNoise(FrameBuffer& frame)
{
    activeKernels().noise(frame.pixels, framePixelCount, &randomState());
}
