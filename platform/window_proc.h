#pragma once

#include <cstdint>

struct PlatformWindow;

// Window message numbers and parameters, with the values Windows gives them, so the
// Win32 back end passes its messages through and other back ends translate theirs.
inline constexpr uint32_t messageNone = 0x0000;
inline constexpr uint32_t messageDestroy = 0x0002;
inline constexpr uint32_t messageMove = 0x0003;
inline constexpr uint32_t messageClose = 0x0010;
inline constexpr uint32_t messageQuit = 0x0012;
inline constexpr uint32_t messageKeyDown = 0x0100;
inline constexpr uint32_t messageKeyUp = 0x0101;
inline constexpr uint32_t messageSysCommand = 0x0112;
inline constexpr uint32_t messageDpiChanged = 0x02E0;

inline constexpr uintptr_t virtualKeyEscape = 0x1B;
inline constexpr uintptr_t sysCommandScreenSave = 0xF140;
inline constexpr uintptr_t sysCommandMonitorPower = 0xF170;

struct WindowMessage {
    PlatformWindow* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// What the window procedure decided: its result, and whether the message still goes
// to the platform's default handling (which, for closing, destroys the window).
struct WindowProcResult {
    intptr_t result;
    bool defaultHandling;
};

// The intro's window procedure: Esc, closing and destruction request the quit; moves
// refresh the client rectangles; screen saver and monitor power-off are refused; a
// change of the screen's scale is noted for Display::processOneMessage.
WindowProcResult windowProc(PlatformWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
