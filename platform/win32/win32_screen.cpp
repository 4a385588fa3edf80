// The screens' scale and the window's size in physical pixels, with the calls each
// Windows has: per window from Windows 10 (1607), per screen from 8.1, and before
// that the one scale of the whole system.

#include "base/older_windows/quiet_library_load.h"
#include "base/older_windows/system_call.h"
#include "platform/backend.h"
#include "platform/win32/win32_handles.h"

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND window);
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR monitor, int type, UINT* x, UINT* y);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi);
constexpr int effectiveDpi = 0;  // MDT_EFFECTIVE_DPI: the scale the user chose for that screen

GetDpiForWindowCall dpiForWindowCall()
{
    return systemCallOr<GetDpiForWindowCall>(L"user32.dll", "GetDpiForWindow", nullptr);
}

int32_t systemDotsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int32_t dotsPerInch = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dotsPerInch;
}

// The screen's own scale where the system keeps one per screen (shcore.dll, taken from
// the system's folder only), else the system's.
int32_t monitorDotsPerInch(HMONITOR monitor)
{
    wchar_t path[MAX_PATH + 16];
    const UINT folderLength = GetSystemDirectoryW(path, MAX_PATH);
    if (folderLength == 0 || folderLength >= MAX_PATH) return systemDotsPerInch();
    const wchar_t name[] = L"\\shcore.dll";
    for (UINT i = 0; i < sizeof(name) / sizeof(name[0]); ++i)
        path[folderLength + i] = name[i];
    HMODULE shcore = loadLibraryQuietly(path, systemSetThreadErrorMode());
    if (shcore == nullptr) return systemDotsPerInch();
    UINT x = 0;
    UINT y = 0;
    const auto dpiForMonitor =
        reinterpret_cast<GetDpiForMonitorCall>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    const bool known = dpiForMonitor != nullptr && SUCCEEDED(dpiForMonitor(monitor, effectiveDpi, &x, &y));
    FreeLibrary(shcore);
    return known ? static_cast<int32_t>(x) : systemDotsPerInch();
}

}  // namespace

ScreenMetrics screenOf(PlatformWindow* window)
{
    HWND handle = toHwnd(window);
    HMONITOR monitor = handle != nullptr ? MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST)
                                         : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ScreenMetrics screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0};
    if (monitor != nullptr && GetMonitorInfoA(monitor, &info)) {
        screen.width = info.rcMonitor.right - info.rcMonitor.left;
        screen.height = info.rcMonitor.bottom - info.rcMonitor.top;
    }
    const GetDpiForWindowCall dpiForWindow = dpiForWindowCall();
    if (handle != nullptr && dpiForWindow != nullptr) {
        screen.dotsPerInch = static_cast<int32_t>(dpiForWindow(handle));
    } else {
        screen.dotsPerInch = monitor != nullptr ? monitorDotsPerInch(monitor) : systemDotsPerInch();
    }
    return screen;
}

void resizeClientArea(PlatformWindow* window, int32_t width, int32_t height)
{
    HWND handle = toHwnd(window);
    RECT outer = {0, 0, width, height};
    const DWORD style = static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(handle, GWL_EXSTYLE));
    // Where the caption is drawn at the window's own scale, its frame is measured at it.
    const auto adjustForDpi =
        systemCallOr<AdjustWindowRectExForDpiCall>(L"user32.dll", "AdjustWindowRectExForDpi", nullptr);
    const GetDpiForWindowCall dpiForWindow = dpiForWindowCall();
    if (adjustForDpi != nullptr && dpiForWindow != nullptr) {
        adjustForDpi(&outer, style, FALSE, exStyle, dpiForWindow(handle));
    } else {
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    }
    SetWindowPos(handle, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
