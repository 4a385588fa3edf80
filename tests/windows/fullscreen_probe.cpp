// The presenter's full-screen path on the real DirectDraw. Where no display mode can
// be set (wine under Xvfb), the flip chain has the desktop's size, larger than the
// frame: the conversion shows the frame scaled and centred and must never read past
// its end. The frame ends right where an unreadable page begins, so reading past it
// ends the probe with an access violation. Prints the depth, the back buffer's size,
// its first pixel, the scale and the pixel where the picture starts, then "ok".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/backend.h"
#include "platform/display.h"
#include "render/pixel_conversion.h"

int main()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    const size_t frameBytes = (sizeof(FrameBuffer) + page - 1) / page * page;
    auto* memory = static_cast<uint8_t*>(VirtualAlloc(nullptr, frameBytes + page, MEM_COMMIT, PAGE_READWRITE));
    DWORD previous = 0;
    if (memory == nullptr || !VirtualProtect(memory + frameBytes, page, PAGE_NOACCESS, &previous)) return 2;
    auto* frame = new (memory + frameBytes - sizeof(FrameBuffer)) FrameBuffer;
    for (uint32_t& pixel : frame->pixels)
        pixel = 0x00123456;

    fullscreen = 1;
    topmost = 1;
    Display display;
    if (display.createDisplay(GetModuleHandleA(nullptr)) == 0) {
        std::printf("no display: %s\n", lastPlatformError());
        display.destroyDisplay();
        return 3;
    }
    for (int i = 0; i < 5; ++i) {
        display.processOneMessage();
        display.presentFrame(*frame);
    }
    SurfaceLock lock{};
    if (!lockSurface(display.backSurface, lock)) {
        std::printf("the back buffer cannot be locked\n");
        display.destroyDisplay();
        return 4;
    }
    // The frame at the largest whole scale, centred: its first pixel's block starts here.
    const int32_t bytesPerPixel = (display.bitsPerPixel + 1) / 8;
    const int32_t scale = frameScaleFor(lock.width, lock.height);
    const int32_t left = (lock.width - frameWidth * scale) / 2;
    const int32_t top = (lock.height - frameHeight * scale) / 2;
    uint32_t first = 0;
    uint32_t corner = 0;
    std::memcpy(&first, lock.pixels, static_cast<size_t>(bytesPerPixel));
    std::memcpy(&corner, lock.pixels + top * lock.pitch + left * bytesPerPixel, static_cast<size_t>(bytesPerPixel));
    unlockSurface(display.backSurface);
    display.destroyDisplay();
    std::printf("depth %d back buffer %dx%d first pixel 0x%X scale %d picture at %d,%d 0x%X\nok\n",
                display.bitsPerPixel, lock.width, lock.height, first, scale, left, top, corner);
    return 0;
}
