#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/sdl_handles.h"

namespace {

inline constexpr uintptr_t virtualKeyUnmapped = 0xFF;

PlatformWindow* theWindow = nullptr;

// SDL 2.26 takes the X11 class name only from its environment variable; what the user
// had there is put back once the window exists, so the demo started later does not
// inherit ours.
inline constexpr const char* wmClassVariable = "SDL_VIDEO_X11_WMCLASS";
bool userHadWmClass = false;
std::string userWmClass;

void restoreWmClass()
{
    if (userHadWmClass) {
        setenv(wmClassVariable, userWmClass.c_str(), 1);
    } else {
        unsetenv(wmClassVariable);
    }
}
char noDisplayReason[256] = "";

void destroyNow(PlatformWindow* window)
{
    if (window->sdl == nullptr) return;
    if (window->texture != nullptr) SDL_DestroyTexture(window->texture);
    if (window->renderer != nullptr) SDL_DestroyRenderer(window->renderer);
    window->texture = nullptr;
    window->renderer = nullptr;
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    // As on Windows, destruction reaches the window procedure before the call returns.
    windowProc(window, messageDestroy, 0, 0);
}

bool translate(const SDL_Event& event, WindowMessage& message)
{
    message = {theWindow, messageNone, 0, 0};
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        message.message = event.type == SDL_KEYDOWN ? messageKeyDown : messageKeyUp;
        message.wParam = event.key.keysym.sym == SDLK_ESCAPE ? virtualKeyEscape : virtualKeyUnmapped;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) message.message = messageClose;
        if (event.window.event == SDL_WINDOWEVENT_MOVED) message.message = messageMove;
        break;
    case SDL_QUIT:
        message = {nullptr, messageQuit, 0, 0};
        break;
    default:
        break;
    }
    return true;
}

// SDL queues every pointer move, text and touch event, while one message is handled
// per frame: moving the mouse over the window would build a backlog that delays Esc
// by seconds. The window procedure ignores these anyway, so they are never queued.
void ignoreChattyEvents()
{
    SDL_StopTextInput();
    static constexpr Uint32 ignored[] = {SDL_MOUSEMOTION,  SDL_MOUSEWHEEL,   SDL_TEXTINPUT,
                                         SDL_TEXTEDITING,  SDL_FINGERDOWN,   SDL_FINGERUP,
                                         SDL_FINGERMOTION, SDL_MULTIGESTURE, SDL_DOLLARGESTURE};
    for (const Uint32 type : ignored)
        SDL_EventState(type, SDL_IGNORE);
}

// Which display was tried, for the message when no window can be made.
void nameDisplayTried(char* out, size_t size)
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_snprintf(out, size, "driver %s, DISPLAY=%s%s%s%s", driver != nullptr ? driver : "none",
                 x11 != nullptr ? "'" : "", x11 != nullptr ? x11 : "unset", x11 != nullptr ? "'" : "",
                 wayland != nullptr ? ", WAYLAND_DISPLAY set" : "");
}

}  // namespace

const char* lastPlatformError()
{
    if (noDisplayReason[0] != 0) return noDisplayReason;
    static char message[512];
    char why[200];
    SDL_strlcpy(why, SDL_GetError(), sizeof(why));
    char tried[200];
    nameDisplayTried(tried, sizeof(tried));
    SDL_snprintf(message, sizeof(message), "%s (%s)", why, tried);
    return message;
}

int32_t depthOfFormat(Uint32 format)
{
    const int bytes = SDL_BYTESPERPIXEL(format);
    if (bytes == 4) return 32;
    if (bytes == 3) return 24;
    return SDL_BITSPERPIXEL(format);
}

void registerWindowClass(const char* className, void*)
{
    // SDL reads the X11 class name when its video subsystem starts.
    const char* user = std::getenv(wmClassVariable);
    userHadWmClass = user != nullptr;
    userWmClass = user != nullptr ? user : "";
    setenv(wmClassVariable, className, 1);
    // The window's own framebuffer, not a texture: a 32-bit desktop then gets the
    // converted rows as they are.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // Ctrl-C and SIGTERM end the process as usual instead of becoming a quit message
    // that the window procedure, like on Windows, does not act on.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only drivers that show something: SDL would otherwise settle for an invisible
    // offscreen window when there is no display. Wayland only where a compositor is
    // announced, as its library prints its own complaint otherwise. SDL_VIDEODRIVER
    // still overrides.
    const bool compositor = std::getenv("WAYLAND_DISPLAY") != nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, compositor ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Copied first: asking for the driver's name replaces SDL's error.
        char why[200];
        SDL_strlcpy(why, SDL_GetError(), sizeof(why));
        char tried[200];
        nameDisplayTried(tried, sizeof(tried));
        SDL_snprintf(noDisplayReason, sizeof(noDisplayReason), "no X11, Wayland or KMSDRM display (%s; %s)", why,
                     tried);
        restoreWmClass();
        return;
    }
    ignoreChattyEvents();
}

// The window manager puts its frame outside the client area and tells its size only
// once a window exists; createWindow makes up for it.
PlatformRect adjustWindowRect(PlatformRect rect, uint32_t, uint32_t)
{
    return rect;
}

void screenSize(int32_t& width, int32_t& height)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) mode.w = mode.h = 0;
    width = mode.w;
    height = mode.h;
}

// The desktop scales the picture itself where it has to; the window is sized in its units.
ScreenMetrics screenOf(PlatformWindow*)
{
    ScreenMetrics screen = {0, 0, 96};
    screenSize(screen.width, screen.height);
    return screen;
}

PlatformWindow* createWindow(uint32_t, const char*, const char* title, uint32_t style, int32_t x, int32_t y,
                             int32_t width, int32_t height, void*)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    // Created unmapped so that the topmost state is a property the window manager
    // finds when the window is shown, as the next steps do.
    const Uint32 flags = SDL_WINDOW_HIDDEN | ((style & windowStyleCaption) ? 0 : SDL_WINDOW_BORDERLESS);
    SDL_Window* sdl = SDL_CreateWindow(title, x, y, width, height, flags);
    restoreWmClass();
    if (sdl == nullptr) return nullptr;
    SDL_DisableScreenSaver();
    theWindow = new PlatformWindow{sdl, x, y};
    // Where the screen's depth has no framebuffer, the renderer that stands in for it
    // replaces the window with another: done now, while it is unmapped, so that the
    // window that appears is the one that stays.
    if (windowSurface(theWindow) == nullptr) startRenderer(theWindow);
    return theWindow;
}

void setWindowTopmost(PlatformWindow* window)
{
    if (window->sdl == nullptr) return;
    SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
    showWindow(window);
}

void showWindow(PlatformWindow* window)
{
    if (window->sdl == nullptr) return;
    SDL_ShowWindow(window->sdl);
    // The asked position is the outer corner, SDL places the client area: once shown,
    // a window manager has told the frame's size and the client moves in by it.
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window->sdl, &top, &left, nullptr, nullptr) == 0 && (top != 0 || left != 0)) {
        SDL_SetWindowPosition(window->sdl, window->outerX + left, window->outerY + top);
    }
}

void setForegroundWindow(PlatformWindow* window)
{
    if (window->sdl != nullptr) SDL_RaiseWindow(window->sdl);
}

void setFocus(PlatformWindow* window)
{
    if (window->sdl != nullptr) SDL_SetWindowInputFocus(window->sdl);
}

PlatformRect getClientRect(PlatformWindow* window)
{
    int width = 0;
    int height = 0;
    if (window->sdl != nullptr) SDL_GetWindowSize(window->sdl, &width, &height);
    return {0, 0, width, height};
}

void resizeClientArea(PlatformWindow* window, int32_t width, int32_t height)
{
    if (window->sdl != nullptr) SDL_SetWindowSize(window->sdl, width, height);
}

void clientToScreen(PlatformWindow* window, int32_t& x, int32_t& y)
{
    int left = 0;
    int top = 0;
    if (window->sdl != nullptr) SDL_GetWindowPosition(window->sdl, &left, &top);
    x += left;
    y += top;
}

bool peekMessage(WindowMessage& message)
{
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) return false;
    return translate(event, message);
}

void dispatchMessage(const WindowMessage& message)
{
    if (message.window == nullptr) return;  // thread messages have no window procedure
    const WindowProcResult result = windowProc(message.window, message.message, message.wParam, message.lParam);
    // The default handling that matters: closing destroys the window.
    if (result.defaultHandling && message.message == messageClose) destroyNow(message.window);
}

void destroyWindow(PlatformWindow* window)
{
    if (window != nullptr) {
        destroyNow(window);
        delete window;
        if (theWindow == window) theWindow = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int32_t screenBitsPerPixel(PlatformWindow* window)
{
    if (window->sdl == nullptr) return 0;
    // The renderer's texture is what the frames are converted into; a depth SDL has no
    // format for (8 bits, a palette) counts as one no conversion knows.
    if (window->renderer != nullptr) return 32;
    SDL_Surface* screen = windowSurface(window);
    return screen != nullptr ? depthOfFormat(screen->format->format) : 0;
}

void hideCursor()
{
    SDL_ShowCursor(SDL_DISABLE);
}
