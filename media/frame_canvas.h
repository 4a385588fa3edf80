#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/frame_buffer.h"
#include "media/frame_placement.h"

// The picture a capture writes: the frame drawn where its placement says, black around
// it. The picture is kept from frame to frame, so the black is written only once.
class FrameCanvas {
public:
    explicit FrameCanvas(const FramePlacement& placement);

    // The picture with `frame` in it, `placement().width` pixels a row; valid until the
    // next call (at scale 1 with nothing around, the frame's own pixels).
    const uint32_t* draw(const FrameBuffer& frame);

    const FramePlacement& placement() const { return placement_; }
    size_t pixelCount() const { return static_cast<size_t>(placement_.width) * placement_.height; }

private:
    FramePlacement placement_;
    std::vector<uint32_t> pixels_;
};
