// The surfaces lost as when another program takes the screen (Alt-Tab): at the Lock
// where the fault plan's loss is due every surface alive is marked lost, and the
// screen shows what a user would see instead of the intro's picture.

#include <map>
#include <string>

#include "faulty_surface.h"

HWND cooperativeWindow = nullptr;

namespace {

FaultySurface* surfaceOfKind(SurfaceKind kind)
{
    for (FaultySurface* surface : faultySurfaces) {
        if (surface->kind == kind) return surface;
    }
    return nullptr;
}

// What a user sees of a lost surface is not the intro's picture. Here it is a plain
// magenta, so that a test can tell from the screen whether the picture came back.
// Magenta in a surface's own pixel format: all of red and all of blue.
DWORD lostFill(IDirectDrawSurface7* surface)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    surface->GetPixelFormat(&format);
    return format.dwRBitMask | format.dwBBitMask;
}

void fill(IDirectDrawSurface7* surface, RECT* area)
{
    DDBLTFX effects{};
    effects.dwSize = sizeof(effects);
    effects.dwFillColor = lostFill(surface);
    surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
}

void showLostPicture()
{
    FaultySurface* back = surfaceOfKind(SurfaceKind::chainBack);
    FaultySurface* front = surfaceOfKind(SurfaceKind::chainFront);
    if (back != nullptr && front != nullptr) {
        // Both buffers of the chain, the one shown and the one behind it.
        for (int i = 0; i < 2; ++i) {
            fill(back->real, nullptr);
            front->real->Flip(nullptr, DDFLIP_WAIT);
        }
        return;
    }
    FaultySurface* screen = surfaceOfKind(SurfaceKind::screen);
    if (screen != nullptr && cooperativeWindow != nullptr) {
        // The window's client area on the screen, as the intro copies its frames there.
        RECT client{};
        GetClientRect(cooperativeWindow, &client);
        MapWindowPoints(cooperativeWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
        fill(screen->real, &client);
    }
}

// Shown again: logged once per loss, at the first picture that reaches the screen.
bool shownSinceLoss = false;

}  // namespace

// The loss starts at a Lock, the first call of a frame, so that a test knows where in
// the frame it falls.
void loseSurfacesWhenDue()
{
    if (!lossBeginsNow()) return;
    showLostPicture();
    for (FaultySurface* surface : faultySurfaces) {
        surface->lost = true;
    }
}

void logChange(const char* call, HRESULT result)
{
    static std::map<std::string, HRESULT> lastResults;
    auto [last, first] = lastResults.try_emplace(call, result);
    if (!first && last->second == result) return;
    last->second = result;
    logLine("%s -> %s", call, resultName(result));
}

void noteShown()
{
    if (!lossUnderWay() || shownSinceLoss) return;
    shownSinceLoss = true;
    logLine("picture shown again");
}

void restoreLostSurfaces()
{
    for (FaultySurface* surface : faultySurfaces) {
        surface->lost = false;
    }
}
