#include "render/noise_fill.h"

#include "audio/random.h"
#include "render/kernels.h"

void fillNoise(FrameBuffer& frame)
{
    activeKernels().noise(frame.pixels, framePixelCount, &randomState());
}
