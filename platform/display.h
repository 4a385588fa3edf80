#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

// The window and the presenter. Portable code sees only this header; each back end
// (platform/sdl/, platform/win32/, platform/web/, platform/fake/) defines the handle types.

struct PlatformWindow;  // the window (an HWND on Windows, an SDL window here)
struct DrawObject;      // the DirectDraw object or its stand-in
struct DrawSurface;     // a surface frames are converted into or shown on

// left, top, right, bottom as a Windows RECT has them.
struct PlatformRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Settings read by createDisplay; non-zero means on. The entry sets them first.
extern int32_t doubleSize;
extern int32_t fullscreen;
extern int32_t topmost;
// Whole-pixel scale of the window and the surface, 1 to largestPixelScale, when
// doubleSize is off (doubleSize on is scale 2).
extern int32_t pixelScale;
inline constexpr int32_t largestPixelScale = 8;
// Non-zero when no size was asked for: a window then takes the whole scale of the
// screen it opens on (wholeScreenScale) instead of pixelScale, and the new screen's
// when it moves to a screen of another scale. Full screen ignores it.
extern int32_t followScreenScale;

// Set to 1 by the window procedure on Esc, on closing and on destruction; never cleared.
extern int32_t quitRequested;

// The client area in client coordinates and in screen coordinates: the source and
// destination of each windowed presentation. Refreshed on every move.
extern PlatformRect clientRect;
extern PlatformRect clientScreenRect;

inline constexpr const char* windowTitle = "CRACKED BY VARDELUNE - AGAIN!";
inline constexpr const char* windowClassName = "havetokeepthefuckyou";

struct Display {
    DrawObject* directDraw = nullptr;
    DrawSurface* primarySurface = nullptr;  // full screen: front of the flip chain; windowed: the screen
    DrawSurface* backSurface = nullptr;     // what each frame is converted into
    int32_t bitsPerPixel = 0;               // 32, 24, 16 (5-6-5) or 15 (5-5-5) select a conversion
    PlatformWindow* window = nullptr;

    // Opens the window and the presenter. Returns 1, or 0 when no window or nothing
    // to draw on could be made (no display); the reason is then in lastPlatformError()
    // and destroyDisplay releases what was made. In full screen,
    // a 16-bit mode of unknown layout ends the process with exit code 0.
    int32_t createDisplay(void* instance);

    // Handles at most one pending window message; never waits. When it told of a move
    // to a screen of another scale, a window following the screen's scale is resized to
    // the new one, its surface with it.
    void processOneMessage();

    // Converts the frame into backSurface at its own pitch, at the largest whole scale
    // its size allows (render/pixel_conversion.h), and shows it. Returns the result of
    // the copy or flip; a surface that cannot be locked skips the frame (-1).
    int32_t presentFrame(const FrameBuffer& frame);

    // Releases the presenter's objects, then destroys the window.
    void destroyDisplay();
};

// Why the last platform call failed, for a one-line message.
const char* lastPlatformError();
