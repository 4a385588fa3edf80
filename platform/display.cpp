#include "platform/display.h"

#include <cstdlib>

#include "platform/backend.h"
#include "platform/screen_scale.h"
#include "platform/window_proc.h"
#include "render/pixel_conversion.h"

int32_t doubleSize = 0;
int32_t fullscreen = 0;
int32_t topmost = 0;
int32_t pixelScale = 1;
int32_t followScreenScale = 0;
int32_t quitRequested = 0;
PlatformRect clientRect = {0, 0, 0, 0};
PlatformRect clientScreenRect = {0, 0, 0, 0};

namespace {

// Set by the window procedure when the window's screen changed scale; taken by
// processOneMessage once the message is handled.
int32_t screenScaleChanged = 0;

int32_t surfaceScale()
{
    if (doubleSize) return 2;
    return pixelScale < 1 ? 1 : pixelScale > largestPixelScale ? largestPixelScale : pixelScale;
}
int32_t surfaceWidth()
{
    return frameWidth * surfaceScale();
}
int32_t surfaceHeight()
{
    return frameHeight * surfaceScale();
}

void refreshClientRects(PlatformWindow* window)
{
    clientRect = getClientRect(window);
    clientScreenRect = getClientRect(window);
    clientToScreen(window, clientScreenRect.left, clientScreenRect.top);
    clientToScreen(window, clientScreenRect.right, clientScreenRect.bottom);
}

// Mode W x H at 32, then 24, then 16 bits; at 16 the red mask tells 5-5-5 from 5-6-5.
// When no mode can be set the desktop's own mode stays, and so does its depth: taking
// 16 there would convert into a surface of another layout. 0 when the mode's layout
// cannot be read: no conversion can be chosen.
int32_t setFullscreenMode(DrawObject* directDraw, PlatformWindow* window, int32_t width, int32_t height)
{
    if (setDisplayMode(directDraw, width, height, 32)) return 32;
    if (setDisplayMode(directDraw, width, height, 24)) return 24;
    if (!setDisplayMode(directDraw, width, height, 16)) {
        const int32_t depth = screenBitsPerPixel(window);
        if (depth != 16) return depth;
        const uint32_t redMask = displayModeRedMask(directDraw);
        if (redMask == 0) return 0;
        return redMask == redMask555 ? 15 : 16;
    }
    const uint32_t redMask = displayModeRedMask(directDraw);
    if (redMask == 0) return 0;
    if (redMask == redMask555) return 15;
    if (redMask == redMask565) return 16;
    std::exit(0);  // a 16-bit layout no conversion knows
}

// A windowed display following the screen's scale, resized to its new screen's.
void followTheScreensScale(Display& display)
{
    const int32_t scale = wholeScreenScale(screenOf(display.window));
    if (scale == pixelScale || display.backSurface == nullptr) return;
    // The new surface first: when it cannot be made, the window keeps its size and the
    // frames their surface.
    DrawSurface* scaledSurface = createOffscreenSurface(display.directDraw, frameWidth * scale, frameHeight * scale);
    if (scaledSurface == nullptr) return;
    releaseSurface(display.backSurface);
    display.backSurface = scaledSurface;
    pixelScale = scale;
    resizeClientArea(display.window, surfaceWidth(), surfaceHeight());
    refreshClientRects(display.window);
}

}  // namespace

WindowProcResult windowProc(PlatformWindow* window, uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
    case messageKeyDown:
        if (wParam == virtualKeyEscape) {
            quitRequested = 1;
            return {0, false};
        }
        break;
    case messageClose:
    case messageDestroy:
        quitRequested = 1;
        break;
    case messageMove:
        refreshClientRects(window);
        break;
    case messageSysCommand:
        // The whole wParam is compared: no low bits are masked off.
        if (wParam == sysCommandScreenSave || wParam == sysCommandMonitorPower) return {0, false};
        break;
    case messageDpiChanged:
        screenScaleChanged = 1;
        return {0, false};
    default:
        break;
    }
    return {0, true};
}

int32_t Display::createDisplay(void* instance)
{
    screenScaleChanged = 0;
    if (followScreenScale && !fullscreen) {
        doubleSize = 0;
        pixelScale = wholeScreenScale(screenOf(nullptr));
    }
    const int32_t width = surfaceWidth();
    const int32_t height = surfaceHeight();
    const uint32_t style = fullscreen ? windowStylePopup : windowStylePopup | windowStyleCaption;

    registerWindowClass(windowClassName, instance);
    PlatformRect outer = {0, 0, width, height};
    if (!fullscreen) outer = adjustWindowRect(outer, style, windowExStyle);
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    screenSize(screenWidth, screenHeight);
    // Centred by the client size, so a caption and frame push the client area down and right.
    const int32_t x = (screenWidth - width) / 2;
    const int32_t y = (screenHeight - height) / 2;
    window = createWindow(windowExStyle, windowClassName, windowTitle, style, x, y, outer.right - outer.left,
                          outer.bottom - outer.top, instance);
    if (window == nullptr) return 0;
    if (topmost) setWindowTopmost(window);
    showWindow(window);
    setForegroundWindow(window);
    setFocus(window);
    refreshClientRects(window);

    directDraw = directDrawCreate();
    if (directDraw == nullptr) return 0;
    // Without anything to draw on there is no display to speak of.
    if (fullscreen) {
        setCooperativeLevel(directDraw, window, cooperativeFullscreenExclusive);
        bitsPerPixel = setFullscreenMode(directDraw, window, width, height);
        if (bitsPerPixel == 0) return 0;
        primarySurface = createFlipChain(directDraw);
        if (primarySurface == nullptr) return 0;
        backSurface = getBackBuffer(primarySurface);
        if (backSurface == nullptr) return 0;
        hideCursor();
    } else {
        setCooperativeLevel(directDraw, window, cooperativeNormal);
        primarySurface = createPrimarySurface(directDraw);
        if (primarySurface == nullptr) return 0;
        attachClipper(directDraw, primarySurface, window);
        backSurface = createOffscreenSurface(directDraw, width, height);
        if (backSurface == nullptr) return 0;
        bitsPerPixel = screenBitsPerPixel(window);
        // The device context says 16 for a 5-5-5 desktop too; the screen's surface
        // tells the two apart.
        if (bitsPerPixel == 16 && surfaceRedMask(primarySurface) == redMask555) bitsPerPixel = 15;
    }
    return 1;
}

void Display::processOneMessage()
{
    WindowMessage message;
    if (peekMessage(message)) dispatchMessage(message);
    if (screenScaleChanged) {
        screenScaleChanged = 0;
        if (followScreenScale && !fullscreen) followTheScreensScale(*this);
    }
}

int32_t Display::presentFrame(const FrameBuffer& frame)
{
    SurfaceLock lock;
    if (!lockSurface(backSurface, lock)) return -1;
    convertFrame(frame, lock.pixels, lock.width, lock.height, lock.pitch, bitsPerPixel);
    unlockSurface(backSurface);
    if (fullscreen) return flipSurface(primarySurface);
    return bltSurface(primarySurface, clientScreenRect, backSurface, clientRect);
}

void Display::destroyDisplay()
{
    if (directDraw != nullptr) {
        setCooperativeLevel(directDraw, window, cooperativeNormal);
        if (backSurface != nullptr) {
            releaseSurface(backSurface);
            backSurface = nullptr;
        }
        if (primarySurface != nullptr) {
            releaseSurface(primarySurface);
            primarySurface = nullptr;
        }
        releaseDirectDraw(directDraw);
        directDraw = nullptr;
    }
    destroyWindow(window);
}
