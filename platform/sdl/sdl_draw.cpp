#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/sdl_handles.h"

namespace {

inline constexpr int32_t drawOk = 0;
inline constexpr int32_t drawFailed = -1;

// What the frames are converted into where the window has no framebuffer: the texture's
// format, or for a window that shows nothing, any format at all.
inline constexpr Uint32 standInFormat = SDL_PIXELFORMAT_RGB888;

DrawSurface* memorySurface(PlatformWindow* window, int32_t width, int32_t height)
{
    if (window == nullptr || window->sdl == nullptr) return nullptr;
    SDL_Surface* screen = windowSurface(window);
    const Uint32 format = screen != nullptr ? screen->format->format : standInFormat;
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format);
    if (memory == nullptr) return nullptr;
    // Copies to the screen replace pixels, whatever the format says about alpha.
    SDL_SetSurfaceBlendMode(memory, SDL_BLENDMODE_NONE);
    return new DrawSurface{nullptr, memory, nullptr};
}

int32_t showThroughRenderer(PlatformWindow* window, SDL_Surface* source, const SDL_Rect* sourceRect,
                            const SDL_Rect* target)
{
    if (SDL_UpdateTexture(window->texture, nullptr, source->pixels, source->pitch) != 0) return drawFailed;
    if (SDL_RenderCopy(window->renderer, window->texture, sourceRect, target) != 0) return drawFailed;
    SDL_RenderPresent(window->renderer);
    return drawOk;
}

int32_t showOnWindow(PlatformWindow* window, SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Rect* target)
{
    if (window == nullptr || window->sdl == nullptr || source == nullptr) return drawFailed;
    if (window->renderer != nullptr) return showThroughRenderer(window, source, sourceRect, target);
    SDL_Surface* screen = windowSurface(window);
    if (screen == nullptr) return drawFailed;
    if (SDL_BlitSurface(source, sourceRect, screen, target) != 0) return drawFailed;
    return SDL_UpdateWindowSurface(window->sdl) == 0 ? drawOk : drawFailed;
}

}  // namespace

SDL_Surface* windowSurface(PlatformWindow* window)
{
    if (window == nullptr || window->sdl == nullptr || window->noFramebuffer) return nullptr;
    SDL_Surface* screen = SDL_GetWindowSurface(window->sdl);
    // Asked once: SDL would try to make it again on every call, and a renderer may follow.
    window->noFramebuffer = screen == nullptr;
    return screen;
}

bool startRenderer(PlatformWindow* window)
{
    if (window->renderer != nullptr) return true;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->sdl, &width, &height);
    window->renderer = SDL_CreateRenderer(window->sdl, -1, 0);
    if (window->renderer == nullptr) return false;
    window->texture = SDL_CreateTexture(window->renderer, standInFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (window->texture != nullptr) return true;
    SDL_DestroyRenderer(window->renderer);
    window->renderer = nullptr;
    return false;
}

DrawObject* directDrawCreate()
{
    return new DrawObject{nullptr, false};
}

void setCooperativeLevel(DrawObject* directDraw, PlatformWindow* window, uint32_t flags)
{
    directDraw->window = window;
    if (flags == cooperativeFullscreenExclusive) {
        directDraw->exclusive = true;
    } else if (directDraw->exclusive) {
        // The end of exclusive use gives the desktop its own mode back.
        if (window != nullptr && window->sdl != nullptr) SDL_SetWindowFullscreen(window->sdl, 0);
        directDraw->exclusive = false;
    }
}

// Full screen is the desktop's own mode, taken over by the window: no mode switch, so
// only the desktop's depth is "available", at any size. The surface is then the
// desktop's size and the conversion shows the frame at the largest whole scale on it.
bool setDisplayMode(DrawObject* directDraw, int32_t, int32_t, int32_t bitsPerPixel)
{
    PlatformWindow* window = directDraw->window;
    if (window == nullptr || window->sdl == nullptr) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window->sdl), &desktop) != 0) return false;
    if (depthOfFormat(desktop.format) != bitsPerPixel) return false;
    // Without a window manager nobody acts on the full-screen request: the window is
    // put over the whole display first, which is where a window manager puts it too.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->sdl), &bounds) == 0) {
        SDL_SetWindowSize(window->sdl, bounds.w, bounds.h);
        SDL_SetWindowPosition(window->sdl, bounds.x, bounds.y);
    }
    return SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

uint32_t displayModeRedMask(DrawObject* directDraw)
{
    PlatformWindow* window = directDraw->window;
    SDL_DisplayMode mode;
    if (window == nullptr || window->sdl == nullptr ||
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window->sdl), &mode) != 0) {
        return 0;
    }
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (!SDL_PixelFormatEnumToMasks(mode.format, &bits, &red, &green, &blue, &alpha)) return 0;
    return red;
}

uint32_t surfaceRedMask(DrawSurface* surface)
{
    SDL_Surface* pixels = surface->memory;
    if (pixels == nullptr && surface->window != nullptr) pixels = windowSurface(surface->window);
    return pixels != nullptr ? pixels->format->Rmask : 0;
}

DrawSurface* createFlipChain(DrawObject* directDraw)
{
    if (windowSurface(directDraw->window) == nullptr) return nullptr;
    return new DrawSurface{directDraw->window, nullptr, nullptr};
}

DrawSurface* getBackBuffer(DrawSurface* primarySurface)
{
    if (primarySurface == nullptr) return nullptr;
    SDL_Surface* screen = windowSurface(primarySurface->window);
    if (screen == nullptr) return nullptr;
    primarySurface->backBuffer = memorySurface(primarySurface->window, screen->w, screen->h);
    return primarySurface->backBuffer;
}

DrawSurface* createPrimarySurface(DrawObject* directDraw)
{
    PlatformWindow* window = directDraw->window;
    if (window == nullptr || window->sdl == nullptr) return nullptr;
    // The window's framebuffer, or the renderer standing in for it, was set up with the
    // window (createWindow). Without either the intro still runs.
    return new DrawSurface{window, nullptr, nullptr};
}

// The window's framebuffer is clipped to the window by the X server already.
void attachClipper(DrawObject*, DrawSurface*, PlatformWindow*) {}

DrawSurface* createOffscreenSurface(DrawObject* directDraw, int32_t width, int32_t height)
{
    return memorySurface(directDraw->window, width, height);
}

bool lockSurface(DrawSurface* surface, SurfaceLock& lock)
{
    if (surface == nullptr || surface->memory == nullptr) return false;
    if (SDL_LockSurface(surface->memory) != 0) return false;
    lock = {static_cast<uint8_t*>(surface->memory->pixels), surface->memory->pitch, surface->memory->w,
            surface->memory->h};
    return true;
}

void unlockSurface(DrawSurface* surface)
{
    if (surface != nullptr && surface->memory != nullptr) SDL_UnlockSurface(surface->memory);
}

int32_t flipSurface(DrawSurface* primarySurface)
{
    if (primarySurface == nullptr || primarySurface->backBuffer == nullptr) return drawFailed;
    return showOnWindow(primarySurface->window, primarySurface->backBuffer->memory, nullptr, nullptr);
}

int32_t bltSurface(DrawSurface* primarySurface, const PlatformRect& destination, DrawSurface* source,
                   const PlatformRect& sourceRect)
{
    if (primarySurface == nullptr || source == nullptr || primarySurface->window == nullptr ||
        primarySurface->window->sdl == nullptr) {
        return drawFailed;
    }
    // The destination is in screen coordinates; the framebuffer starts at the client's corner.
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(primarySurface->window->sdl, &left, &top);
    SDL_Rect from = {sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
                     sourceRect.bottom - sourceRect.top};
    SDL_Rect to = {destination.left - left, destination.top - top, destination.right - destination.left,
                   destination.bottom - destination.top};
    return showOnWindow(primarySurface->window, source->memory, &from, &to);
}

void releaseSurface(DrawSurface* surface)
{
    if (surface == nullptr) return;
    if (surface->memory != nullptr) SDL_FreeSurface(surface->memory);
    delete surface;
}

void releaseDirectDraw(DrawObject* directDraw)
{
    delete directDraw;
}
