#pragma once

#include <windows.h>
#include <ddraw.h>

#include "platform/display.h"

// The Win32 back end's handles are the system's own: the portable code holds them
// through its opaque types and only this back end looks inside.

inline HWND toHwnd(PlatformWindow* window)
{
    return reinterpret_cast<HWND>(window);
}
inline PlatformWindow* fromHwnd(HWND window)
{
    return reinterpret_cast<PlatformWindow*>(window);
}
inline IDirectDraw7* toDirectDraw(DrawObject* object)
{
    return reinterpret_cast<IDirectDraw7*>(object);
}
inline IDirectDrawSurface7* toSurface(DrawSurface* surface)
{
    return reinterpret_cast<IDirectDrawSurface7*>(surface);
}

// Remembers why a call failed, for lastPlatformError: the call's name and the
// system's text for the error (a GetLastError value or an HRESULT).
void noteFailure(const char* call, DWORD error);
