#pragma once

#include <cstdint>

#include "platform/display.h"
#include "render/frame_buffer.h"

// The page's stand-ins for the window and the DirectDraw objects. The canvas is the
// window; it is always 320 x 240 pixels (the page scales it with CSS), so every surface
// is a frame of 32-bit pixels that the copy to the screen turns into RGBA bytes.
struct PlatformWindow {
    bool open = false;
};
struct DrawObject {};
struct DrawSurface {
    FrameBuffer pixels;
};
