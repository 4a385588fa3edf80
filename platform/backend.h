#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/screen_scale.h"
#include "platform/window_proc.h"

// What the display steps rely on from the platform: the window and message calls
// and the DirectDraw calls, one function each, with the values Windows uses. Every
// back end defines all of them; display.cpp is written against nothing else.

inline constexpr uint32_t windowStylePopup = 0x96000000;    // popup, visible, clip siblings and children
inline constexpr uint32_t windowStyleCaption = 0x00C00000;  // added when windowed
inline constexpr uint32_t windowExStyle = 0x00040080;       // app window, tool window

inline constexpr uint32_t cooperativeNormal = 0x8;
inline constexpr uint32_t cooperativeFullscreenExclusive = 0x11;

inline constexpr uint32_t redMask555 = 0x7C00;
inline constexpr uint32_t redMask565 = 0xF800;

// Window and messages.
void registerWindowClass(const char* className, void* instance);
PlatformRect adjustWindowRect(PlatformRect rect, uint32_t style, uint32_t exStyle);
void screenSize(int32_t& width, int32_t& height);
// The screen the window is on; for none, the screen a new window opens on.
ScreenMetrics screenOf(PlatformWindow* window);
PlatformWindow* createWindow(uint32_t exStyle, const char* className, const char* title, uint32_t style, int32_t x,
                             int32_t y, int32_t width, int32_t height, void* instance);
void setWindowTopmost(PlatformWindow* window);  // above all windows that are not topmost, and shown
void showWindow(PlatformWindow* window);
void setForegroundWindow(PlatformWindow* window);
void setFocus(PlatformWindow* window);
PlatformRect getClientRect(PlatformWindow* window);
// Gives the window a client area of that size, its corner where it was.
void resizeClientArea(PlatformWindow* window, int32_t width, int32_t height);
void clientToScreen(PlatformWindow* window, int32_t& x, int32_t& y);
// Takes the oldest pending message off the queue; false at once when there is none.
bool peekMessage(WindowMessage& message);
// Hands a message of the window to windowProc, then to the default handling if asked.
void dispatchMessage(const WindowMessage& message);
void destroyWindow(PlatformWindow* window);
int32_t screenBitsPerPixel(PlatformWindow* window);
void hideCursor();

// Presenter.
struct SurfaceLock {
    uint8_t* pixels;
    int32_t pitch;  // bytes from one row to the next
    int32_t width;
    int32_t height;
};

DrawObject* directDrawCreate();
void setCooperativeLevel(DrawObject* directDraw, PlatformWindow* window, uint32_t flags);
bool setDisplayMode(DrawObject* directDraw, int32_t width, int32_t height, int32_t bitsPerPixel);
// The red mask of the current display mode, or of a surface's pixel format: 0x7C00
// for 5-5-5, 0xF800 for 5-6-5 at 16 bits; 0 when it cannot be read.
uint32_t displayModeRedMask(DrawObject* directDraw);
uint32_t surfaceRedMask(DrawSurface* surface);
DrawSurface* createFlipChain(DrawObject* directDraw);  // primary surface with one back buffer
DrawSurface* getBackBuffer(DrawSurface* primarySurface);
DrawSurface* createPrimarySurface(DrawObject* directDraw);
// Creates a clipper following the window, attaches it to the primary surface and
// drops the caller's reference to it.
void attachClipper(DrawObject* directDraw, DrawSurface* primarySurface, PlatformWindow* window);
// Offscreen plain surface in the primary surface's pixel format.
DrawSurface* createOffscreenSurface(DrawObject* directDraw, int32_t width, int32_t height);
bool lockSurface(DrawSurface* surface, SurfaceLock& lock);
void unlockSurface(DrawSurface* surface);
int32_t flipSurface(DrawSurface* primarySurface);
int32_t bltSurface(DrawSurface* primarySurface, const PlatformRect& destination, DrawSurface* source,
                   const PlatformRect& sourceRect);
void releaseSurface(DrawSurface* surface);
void releaseDirectDraw(DrawObject* directDraw);
