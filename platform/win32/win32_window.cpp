// The window and its messages on the real Win32 calls.

#include <cstdio>

#include "platform/backend.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_resources.h"

namespace {

// Holds only the latest noteFailure text: each failure overwrites the last, and it is empty until
// one is noted.
char failureText[320] = "";

// The class's window procedure: every message goes to the intro's windowProc, which
// says whether the default handling still follows.
LRESULT CALLBACK introWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // windowProc sees the portable handle, and fromHwnd keeps the HWND's value unchanged.
    const WindowProcResult result = windowProc(fromHwnd(window), message, wParam, lParam);
    if (result.defaultHandling) return DefWindowProcA(window, message, wParam, lParam);
    return result.result;
}

}  // namespace

void noteFailure(const char* call, DWORD error)
{
    char reason[256] = "";
    // Language 0 lets the system choose; an error without system text gives length 0, and only the
    // name and code remain.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        reason, sizeof(reason), nullptr);
    // The system's texts end in a line break; the message is one line.
    for (DWORD i = length; i > 0 && (reason[i - 1] == '\n' || reason[i - 1] == '\r' || reason[i - 1] == ' '); --i) {
        reason[i - 1] = '\0';
    }
    // Example: a call named X with error 0x1234 and no system text gives "X failed (0x00001234)";
    // longer texts are cut at 319 characters.
    std::snprintf(failureText, sizeof(failureText), "%s failed (0x%08lX)%s%s", call, static_cast<unsigned long>(error),
                  reason[0] != '\0' ? ": " : "", reason);
}

const char* lastPlatformError()
{
    // The pointer stays valid for the whole run; only its text changes with each noteFailure.
    return failureText;
}

void registerWindowClass(const char* className, void* instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // CS_OWNDC gives each window of the class a device context of its own that lasts as long as
    // the window, which screenBitsPerPixel relies on.
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = introWindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = static_cast<HINSTANCE>(instance);
    // The logo from the program's own resources, large (Alt-Tab, the taskbar) and small
    // (the title bar); a program built without them gets the system's.
    const HINSTANCE program = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(program, MAKEINTRESOURCEA(introIconId));
    // LoadIconA loads only the system's large size, so the small icon is asked for by size through
    // LoadImageA.
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageA(program, MAKEINTRESOURCEA(introIconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // With no brush, the default erase handling paints nothing into the client area.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = className;
    // The result is not checked; a failed registration shows up only when createWindow fails and
    // notes GetLastError.
    RegisterClassExA(&windowClass);
}

PlatformRect adjustWindowRect(PlatformRect rect, uint32_t style, uint32_t exStyle)
{
    RECT adjusted = {rect.left, rect.top, rect.right, rect.bottom};
    // Grows a client rectangle by the frame and caption of the given styles, with no menu and at
    // the system's scale; resizeClientArea uses the window's own scale where the system has one.
    AdjustWindowRectEx(&adjusted, style, FALSE, exStyle);
    return {adjusted.left, adjusted.top, adjusted.right, adjusted.bottom};
}

void screenSize(int32_t& width, int32_t& height)
{
    // The primary screen's size in pixels.
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

PlatformWindow* createWindow(uint32_t exStyle, const char* className, const char* title, uint32_t style, int32_t x,
                             int32_t y, int32_t width, int32_t height, void* instance)
{
    // No parent, menu or creation data.
    HWND window = CreateWindowExA(exStyle, className, title, style, x, y, width, height, nullptr, nullptr,
                                  static_cast<HINSTANCE>(instance), nullptr);
    // Null is returned with the reason noted for lastPlatformError.
    if (window == nullptr) noteFailure("CreateWindowExA", GetLastError());
    return fromHwnd(window);
}

void setWindowTopmost(PlatformWindow* window)
{
    // Raises the window above every window that is not topmost and shows it, keeping its place and
    // size.
    SetWindowPos(toHwnd(window), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

void showWindow(PlatformWindow* window)
{
    ShowWindow(toHwnd(window), SW_SHOW);
}
void setForegroundWindow(PlatformWindow* window)
{
    SetForegroundWindow(toHwnd(window));
}
void setFocus(PlatformWindow* window)
{
    SetFocus(toHwnd(window));
}

PlatformRect getClientRect(PlatformWindow* window)
{
    RECT rect{};
    GetClientRect(toHwnd(window), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void clientToScreen(PlatformWindow* window, int32_t& x, int32_t& y)
{
    POINT point = {x, y};
    ClientToScreen(toHwnd(window), &point);
    x = point.x;
    y = point.y;
}

bool peekMessage(WindowMessage& message)
{
    MSG taken{};
    // Takes one message of any window of this thread without waiting; false once the queue is
    // empty.
    if (!PeekMessageA(&taken, nullptr, 0, 0, PM_REMOVE)) return false;
    message = {fromHwnd(taken.hwnd), taken.message, taken.wParam, taken.lParam};
    return true;
}

void dispatchMessage(const WindowMessage& message)
{
    MSG dispatched{};
    dispatched.hwnd = toHwnd(message.window);
    dispatched.message = message.message;
    dispatched.wParam = message.wParam;
    dispatched.lParam = message.lParam;
    // Time and position come from the last message this thread took, which is this one when it is
    // dispatched right after peekMessage.
    dispatched.time = static_cast<DWORD>(GetMessageTime());
    const DWORD position = GetMessagePos();
    // x is in the low word and y in the high word; the SHORT casts keep negative coordinates, as
    // on screens left of or above the primary.
    dispatched.pt = {static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    // Key presses also post their character messages before the original is dispatched.
    TranslateMessage(&dispatched);
    DispatchMessageA(&dispatched);
}

void destroyWindow(PlatformWindow* window)
{
    DestroyWindow(toHwnd(window));
}

int32_t screenBitsPerPixel(PlatformWindow* window)
{
    // The class gives the window a device context of its own; it is not released.
    return GetDeviceCaps(GetDC(toHwnd(window)), BITSPIXEL);
}

void hideCursor()
{
    // ShowCursor counts: each call lowers the count by one, and the cursor stays hidden while the
    // count is below zero.
    ShowCursor(FALSE);
}
