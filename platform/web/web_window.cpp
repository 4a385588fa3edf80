// The canvas as the window: keys and the page's close become window messages, queued
// here and taken one per pass like Windows' own queue.
#include <emscripten/html5.h>

#include <deque>

#include "platform/backend.h"
#include "platform/web/web_handles.h"

namespace {

inline constexpr uintptr_t virtualKeyUnmapped = 0xFF;

PlatformWindow theWindow;
std::deque<WindowMessage> pending;

// The page's own keys (F for full screen) stay with the page; every key still reaches
// the window procedure, which acts on Esc alone.
EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*)
{
    if (!theWindow.open || event->repeat) return EM_FALSE;
    const uint32_t message = eventType == EMSCRIPTEN_EVENT_KEYDOWN ? messageKeyDown : messageKeyUp;
    const bool escape = event->keyCode == 27;
    pending.push_back({&theWindow, message, escape ? virtualKeyEscape : virtualKeyUnmapped, 0});
    return escape ? EM_TRUE : EM_FALSE;
}

}  // namespace

// The page calls this when it is closed or left (pagehide): the window's close.
extern "C" EMSCRIPTEN_KEEPALIVE void webWindowClosed()
{
    if (theWindow.open) pending.push_back({&theWindow, messageClose, 0, 0});
}

void registerWindowClass(const char*, void*) {}

PlatformRect adjustWindowRect(PlatformRect rect, uint32_t, uint32_t)
{
    return rect;  // the canvas has no frame
}

void screenSize(int32_t& width, int32_t& height)
{
    double w = 0;
    double h = 0;
    emscripten_get_element_css_size("#screen", &w, &h);
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
}

// The browser scales the canvas itself, in CSS pixels.
ScreenMetrics screenOf(PlatformWindow*)
{
    ScreenMetrics screen = {0, 0, 96};
    screenSize(screen.width, screen.height);
    return screen;
}

PlatformWindow* createWindow(uint32_t, const char*, const char*, uint32_t, int32_t, int32_t, int32_t, int32_t, void*)
{
    theWindow.open = true;
    pending.clear();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKey);
    return &theWindow;
}

void setWindowTopmost(PlatformWindow*) {}
void showWindow(PlatformWindow*) {}
void setForegroundWindow(PlatformWindow*) {}
void setFocus(PlatformWindow*) {}

PlatformRect getClientRect(PlatformWindow*)
{
    return {0, 0, frameWidth, frameHeight};
}

void resizeClientArea(PlatformWindow*, int32_t, int32_t) {}  // the canvas keeps the frame's size

void clientToScreen(PlatformWindow*, int32_t&, int32_t&) {}

bool peekMessage(WindowMessage& message)
{
    if (pending.empty()) return false;
    message = pending.front();
    pending.pop_front();
    return true;
}

void dispatchMessage(const WindowMessage& message)
{
    if (message.window != nullptr) windowProc(message.window, message.message, message.wParam, message.lParam);
}

void destroyWindow(PlatformWindow* window)
{
    if (window == nullptr || !window->open) return;
    window->open = false;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    pending.clear();
    windowProc(window, messageDestroy, 0, 0);
}

int32_t screenBitsPerPixel(PlatformWindow*)
{
    return 32;
}

void hideCursor() {}

const char* lastPlatformError()
{
    return "no canvas";
}
