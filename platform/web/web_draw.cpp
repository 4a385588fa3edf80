// The presenter on a canvas: surfaces are plain frames; the copy to the screen turns
// the back surface into RGBA bytes and hands them to the page's canvas.
#include <emscripten/emscripten.h>

#include <new>

#include "platform/backend.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_handles.h"
#include "render/pixel_conversion.h"

namespace {

DrawObject theDrawObject;
alignas(16) uint8_t rgba[framePixelCount * 4];

}  // namespace

// putImageData of the RGBA bytes at `address` on the page's canvas. The context and
// the image over the bytes are made once, and again only if the wasm memory was
// replaced (a grown memory detaches the old view).
// (JavaScript: the C++ style would split its !== operators.)
// clang-format off
EM_JS(void, putCanvasPixels, (const uint8_t* address, int width, int height), {
    let target = Module.canvasTarget;
    if (!target || target.memory !== HEAPU8.buffer || target.address !== address) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, address, width * height * 4);
        target = Module.canvasTarget = {
            memory: HEAPU8.buffer,
            address: address,
            context: document.getElementById("screen").getContext("2d"),
            image: new ImageData(bytes, width, height),
        };
    }
    target.context.putImageData(target.image, 0, 0);
});
// clang-format on

EM_JS(void, setCanvasDataMs, (int elapsedMs), { document.getElementById("screen").dataset.ms = elapsedMs; });

void showFrameOnCanvas(const FrameBuffer& frame)
{
    convertFrameToRgba(frame, rgba);
    putCanvasPixels(rgba, frameWidth, frameHeight);
}

void setCanvasMilliseconds(int32_t elapsedMs)
{
    setCanvasDataMs(elapsedMs);
}

DrawObject* directDrawCreate()
{
    return &theDrawObject;
}

void setCooperativeLevel(DrawObject*, PlatformWindow*, uint32_t) {}

bool setDisplayMode(DrawObject*, int32_t, int32_t, int32_t bitsPerPixel)
{
    return bitsPerPixel == 32;
}

uint32_t displayModeRedMask(DrawObject*)
{
    return 0;
}

// The canvas takes 32-bit pixels; no 16-bit layout to tell apart.
uint32_t surfaceRedMask(DrawSurface*)
{
    return 0;
}

// The page's full screen is the browser's (the Fullscreen API scales the canvas), so
// the display always runs windowed; there is no flip chain.
DrawSurface* createFlipChain(DrawObject*)
{
    return nullptr;
}

DrawSurface* getBackBuffer(DrawSurface*)
{
    return nullptr;
}

DrawSurface* createPrimarySurface(DrawObject*)
{
    return new (std::nothrow) DrawSurface;
}

void attachClipper(DrawObject*, DrawSurface*, PlatformWindow*) {}

DrawSurface* createOffscreenSurface(DrawObject*, int32_t width, int32_t height)
{
    // The canvas is one frame's size; the page, not the surface, scales it.
    if (width != frameWidth || height != frameHeight) return nullptr;
    return new (std::nothrow) DrawSurface;
}

bool lockSurface(DrawSurface* surface, SurfaceLock& lock)
{
    if (surface == nullptr) return false;
    lock = {reinterpret_cast<uint8_t*>(surface->pixels.pixels), frameWidth * 4, frameWidth, frameHeight};
    return true;
}

void unlockSurface(DrawSurface*) {}

namespace {

int32_t showOnCanvas(const DrawSurface* surface)
{
    showFrameOnCanvas(surface->pixels);
    return 0;
}

}  // namespace

int32_t flipSurface(DrawSurface* primarySurface)
{
    return showOnCanvas(primarySurface);
}

int32_t bltSurface(DrawSurface*, const PlatformRect&, DrawSurface* source, const PlatformRect&)
{
    return showOnCanvas(source);
}

void releaseSurface(DrawSurface* surface)
{
    delete surface;
}

void releaseDirectDraw(DrawObject*) {}
