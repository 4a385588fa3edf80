// The presenter's DirectDraw 7 calls.

#include "platform/backend.h"
#include "platform/win32/win32_handles.h"

// The surface description is passed by size; the system refuses any other.
#if defined(_WIN64)
static_assert(sizeof(DDSURFACEDESC2) == 136);
#else
static_assert(sizeof(DDSURFACEDESC2) == 124);
#endif
// The pixel format is read on its own by surfaceRedMask and carries its own size as well, so its
// layout is checked the same way.
static_assert(sizeof(DDPIXELFORMAT) == 32);

namespace {

// Every description passed to DirectDraw starts zeroed with dwSize set; a call that may have
// written into one, such as a first Lock, is followed by a fresh copy.
DDSURFACEDESC2 clearedDescription()
{
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof(description);
    return description;
}

// Shared by the three surface makers: on failure it notes the call named by what with its HRESULT
// for lastPlatformError and returns null; on success the caller holds one reference, given back
// through releaseSurface.
DrawSurface* createSurface(DrawObject* directDraw, DDSURFACEDESC2& description, const char* what)
{
    IDirectDrawSurface7* surface = nullptr;
    const HRESULT result = toDirectDraw(directDraw)->CreateSurface(&description, &surface, nullptr);
    if (result != DD_OK) {
        noteFailure(what, static_cast<DWORD>(result));
        return nullptr;
    }
    return reinterpret_cast<DrawSurface*>(surface);
}

// Another program that takes the screen, or a change of the display mode, loses every
// surface DirectDraw made. They are given their memory back all together: a flip chain
// comes back only through its front, never through its back buffer alone
// (DDERR_IMPLICITLYCREATED). While the mode is not back (the intro in the background)
// this fails with DDERR_WRONGMODE, and the next frame tries again. The contents come
// with the next frame drawn.
bool restoreAllSurfaces(IDirectDrawSurface7* surface)
{
    IUnknown* owner = nullptr;
    // GetDDInterface hands back the creating object as an IUnknown with a reference held, and that
    // reference has to be dropped once the IDirectDraw7 is asked from it.
    if (surface->GetDDInterface(reinterpret_cast<void**>(&owner)) != DD_OK || owner == nullptr) return false;
    IDirectDraw7* directDraw = nullptr;
    const HRESULT found = owner->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&directDraw));
    // Released whatever QueryInterface returned, so neither path keeps the IUnknown.
    owner->Release();
    if (found != DD_OK || directDraw == nullptr) return false;
    const HRESULT result = directDraw->RestoreAllSurfaces();
    // Dropped before the result is looked at, so a failed restore keeps no reference either.
    directDraw->Release();
    return result == DD_OK;
}

}  // namespace

// The default display driver (null GUID) through the IDirectDraw7 interface; null with the reason
// noted when DirectDraw cannot start. The object is given back through releaseDirectDraw.
DrawObject* directDrawCreate()
{
    IDirectDraw7* directDraw = nullptr;
    const HRESULT result =
        DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr);
    if (result != DD_OK) {
        noteFailure("DirectDrawCreateEx", static_cast<DWORD>(result));
        return nullptr;
    }
    return reinterpret_cast<DrawObject*>(directDraw);
}

void setCooperativeLevel(DrawObject* directDraw, PlatformWindow* window, uint32_t flags)
{
    // The HRESULT is not passed on; a refused level is not reported here.
    toDirectDraw(directDraw)->SetCooperativeLevel(toHwnd(window), flags);
}

bool setDisplayMode(DrawObject* directDraw, int32_t width, int32_t height, int32_t bitsPerPixel)
{
    // A refresh rate of 0 lets the driver use its default; only DD_OK counts as success, and no
    // failure text is noted.
    return toDirectDraw(directDraw)->SetDisplayMode(width, height, bitsPerPixel, 0, 0) == DD_OK;
}

// The current mode's red mask, which tells 5-5-5 and 5-6-5 layouts apart at 16 bits; 0 means the
// mode could not be read, and the reason is noted.
uint32_t displayModeRedMask(DrawObject* directDraw)
{
    DDSURFACEDESC2 description = clearedDescription();
    const HRESULT result = toDirectDraw(directDraw)->GetDisplayMode(&description);
    if (result != DD_OK) {
        noteFailure("GetDisplayMode", static_cast<DWORD>(result));
        return 0;
    }
    return description.ddpfPixelFormat.dwRBitMask;
}

uint32_t surfaceRedMask(DrawSurface* surface)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    // Unlike displayModeRedMask, a failed query returns 0 without noting a reason.
    if (toSurface(surface)->GetPixelFormat(&format) != DD_OK) return 0;
    return format.dwRBitMask;
}

DrawSurface* createFlipChain(DrawObject* directDraw)
{
    DDSURFACEDESC2 description = clearedDescription();
    // Only the caps and the back buffer count are marked valid; size and format follow the display
    // mode.
    description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = 1;
    // The front and its one back buffer are made together as one complex surface, and Flip swaps
    // the two.
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    return createSurface(directDraw, description, "CreateSurface (flip chain)");
}

DrawSurface* getBackBuffer(DrawSurface* primarySurface)
{
    DDSCAPS2 capabilities{};
    capabilities.dwCaps = DDSCAPS_BACKBUFFER;
    IDirectDrawSurface7* back = nullptr;
    // GetAttachedSurface adds a reference to the back buffer, so it is released on its own as well
    // as the chain.
    const HRESULT result = toSurface(primarySurface)->GetAttachedSurface(&capabilities, &back);
    if (result != DD_OK) {
        noteFailure("GetAttachedSurface (back buffer)", static_cast<DWORD>(result));
        return nullptr;
    }
    return reinterpret_cast<DrawSurface*>(back);
}

DrawSurface* createPrimarySurface(DrawObject* directDraw)
{
    DDSURFACEDESC2 description = clearedDescription();
    description.dwFlags = DDSD_CAPS;
    // The primary alone, with no chain; frames reach it through bltSurface.
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return createSurface(directDraw, description, "CreateSurface (primary)");
}

void attachClipper(DrawObject* directDraw, DrawSurface* primarySurface, PlatformWindow* window)
{
    IDirectDrawClipper* clipper = nullptr;
    // A failed CreateClipper leaves the primary unclipped.
    if (toDirectDraw(directDraw)->CreateClipper(0, &clipper, nullptr) != DD_OK || clipper == nullptr) return;
    clipper->SetHWnd(0, toHwnd(window));
    toSurface(primarySurface)->SetClipper(clipper);
    // The surface holds its own reference to the clipper once SetClipper has it, so the creator's
    // reference is dropped at once.
    clipper->Release();
}

DrawSurface* createOffscreenSurface(DrawObject* directDraw, int32_t width, int32_t height)
{
    DDSURFACEDESC2 description = clearedDescription();
    // No pixel format is given, so the surface takes the display's, and DirectDraw chooses its
    // memory.
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    description.dwHeight = static_cast<DWORD>(height);
    description.dwWidth = static_cast<DWORD>(width);
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    return createSurface(directDraw, description, "CreateSurface (offscreen)");
}

bool lockSurface(DrawSurface* surface, SurfaceLock& lock)
{
    // A null surface is refused before any call.
    if (surface == nullptr) return false;
    DDSURFACEDESC2 description = clearedDescription();
    // Locks the whole surface, waiting while the blitter is busy. The pitch is in bytes per row
    // and may exceed the width times the bytes per pixel.
    HRESULT result = toSurface(surface)->Lock(nullptr, &description, DDLOCK_WAIT, nullptr);
    // Drawn again as soon as the surfaces are back; until then the frame is skipped.
    if (result == DDERR_SURFACELOST && restoreAllSurfaces(toSurface(surface))) {
        // The first Lock may have written into the description, so the retry starts from a fresh
        // one.
        description = clearedDescription();
        result = toSurface(surface)->Lock(nullptr, &description, DDLOCK_WAIT, nullptr);
    }
    // A restore that fails, as with DDERR_WRONGMODE, leaves the result at DDERR_SURFACELOST, and
    // lock keeps what it held.
    if (result != DD_OK) return false;
    // In the order address, pitch, width, height.
    lock = {static_cast<uint8_t*>(description.lpSurface), static_cast<int32_t>(description.lPitch),
            static_cast<int32_t>(description.dwWidth), static_cast<int32_t>(description.dwHeight)};
    return true;
}

void unlockSurface(DrawSurface* surface)
{
    // Pairs with a successful lockSurface; the null rectangle matches its whole-surface lock.
    toSurface(surface)->Unlock(nullptr);
}

int32_t flipSurface(DrawSurface* primarySurface)
{
    // With no DDFLIP_WAIT, a flip that cannot start at once returns DDERR_WASSTILLDRAWING instead
    // of waiting.
    const HRESULT result = toSurface(primarySurface)->Flip(nullptr, 0);
    if (result == DDERR_SURFACELOST) restoreAllSurfaces(toSurface(primarySurface));
    // The HRESULT is returned as is, so after a restore the frame still counts as failed.
    return static_cast<int32_t>(result);
}

int32_t bltSurface(DrawSurface* primarySurface, const PlatformRect& destination, DrawSurface* source,
                   const PlatformRect& sourceRect)
{
    // Copied field by field in the same order; right and bottom lie outside the rectangle, as in
    // Win32.
    RECT to = {destination.left, destination.top, destination.right, destination.bottom};
    RECT from = {sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom};
    // DDBLT_WAIT waits for the blitter; rectangles of different sizes are stretched.
    const HRESULT result = toSurface(primarySurface)->Blt(&to, toSurface(source), &from, DDBLT_WAIT, nullptr);
    if (result == DDERR_SURFACELOST) restoreAllSurfaces(toSurface(primarySurface));
    return static_cast<int32_t>(result);
}

void releaseSurface(DrawSurface* surface)
{
    // Each release drops one reference taken by the matching create or get call.
    toSurface(surface)->Release();
}
void releaseDirectDraw(DrawObject* directDraw)
{
    toDirectDraw(directDraw)->Release();
}
