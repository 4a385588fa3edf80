// The baseline the page's frame times are measured against (tests/web/page_figures.js):
// clearing one frame and copying a picture into it, in wasm, as the core's benchmarks
// measure it natively.
#include <emscripten/emscripten.h>

#include <cstring>

#include "render/frame_buffer.h"

namespace {

FrameBuffer frame;
FrameBuffer picture;

// Keeps the compiler from dropping the clear that the copy overwrites, or the copy
// nobody reads: the frame is handed to code it cannot see into.
inline void keepMemoryWrites()
{
    asm volatile("" : : "r"(frame.pixels) : "memory");
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void webClearAndCopyFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        std::memset(frame.pixels, 0, sizeof(frame.pixels));
        keepMemoryWrites();
        std::memcpy(frame.pixels, picture.pixels, sizeof(frame.pixels));
        keepMemoryWrites();
    }
}
