#include "media/frame_canvas.h"

#include "render/pixel_conversion.h"

FrameCanvas::FrameCanvas(const FramePlacement& placement) : placement_(placement)
{
    if (placement_ != placementForScale(1)) {
        pixels_.assign(pixelCount(), 0);
    }
}

const uint32_t* FrameCanvas::draw(const FrameBuffer& frame)
{
    if (pixels_.empty()) {
        return frame.pixels;
    }
    // A surface exactly the enlarged frame's size gets it at that scale; the pitch
    // steps over the black on either side, which is never written.
    uint32_t* corner = pixels_.data() + static_cast<size_t>(placement_.top) * placement_.width + placement_.left;
    convertFrame(frame, reinterpret_cast<uint8_t*>(corner), frameWidth * placement_.scale,
                 frameHeight * placement_.scale, placement_.width * 4, 32);
    return pixels_.data();
}
