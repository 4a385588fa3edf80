// The surface wrapper's calls that do more than pass on: those a fault can fail, those
// a loss changes, and those that hand out or take in other wrappers.

#include "faulty_surface.h"

std::vector<FaultySurface*> faultySurfaces;

FaultySurface::FaultySurface(IDirectDrawSurface7* real, IDirectDraw7* owner, SurfaceKind kind)
    : real(real), owner(owner), kind(kind)
{
    // A surface keeps the DirectDraw object that made it alive, as DirectDraw's own do.
    owner->AddRef();
    faultySurfaces.push_back(this);
    ++liveSurfaces;
}

FaultySurface::~FaultySurface()
{
    if (clipper != nullptr) clipper->Release();
    real->Release();
    for (auto it = faultySurfaces.begin(); it != faultySurfaces.end(); ++it) {
        if (*it == this) {
            faultySurfaces.erase(it);
            break;
        }
    }
    --liveSurfaces;
    owner->Release();
}

IDirectDrawSurface7* wrapSurface(IDirectDrawSurface7* real, IDirectDraw7* owner, SurfaceKind kind)
{
    return new FaultySurface(real, owner, kind);
}

IDirectDrawSurface7* realSurface(IDirectDrawSurface7* surface)
{
    return surface != nullptr ? static_cast<FaultySurface*>(surface)->real : nullptr;
}

HRESULT FaultySurface::Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event)
{
    HRESULT result = DD_OK;
    if (injectedResult("Lock", result)) return result;
    loseSurfacesWhenDue();
    if (lost) return DDERR_SURFACELOST;
    return real->Lock(rect, description, flags, event);
}

HRESULT FaultySurface::Blt(LPRECT to, LPDIRECTDRAWSURFACE7 source, LPRECT from, DWORD flags, LPDDBLTFX effects)
{
    HRESULT result = DD_OK;
    if (injectedResult("Blt", result)) return result;
    if (lost || (source != nullptr && static_cast<FaultySurface*>(source)->lost)) return DDERR_SURFACELOST;
    result = real->Blt(to, realSurface(source), from, flags, effects);
    if (result == DD_OK) noteShown();
    return result;
}

HRESULT FaultySurface::Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags)
{
    HRESULT result = DD_OK;
    if (injectedResult("Flip", result)) return result;
    if (lost) return DDERR_SURFACELOST;
    result = real->Flip(realSurface(target), flags);
    if (result == DD_OK) noteShown();
    return result;
}

HRESULT FaultySurface::GetAttachedSurface(LPDDSCAPS2 capabilities, LPDIRECTDRAWSURFACE7* surface)
{
    HRESULT result = DD_OK;
    if (injectedResult("GetAttachedSurface", result)) return result;
    IDirectDrawSurface7* attached = nullptr;
    result = real->GetAttachedSurface(capabilities, &attached);
    *surface = result == DD_OK ? new FaultySurface(attached, owner, SurfaceKind::chainBack) : nullptr;
    return result;
}

// A lost surface comes back only with the mode it was made in; a flip chain's back
// buffer only together with its front.
HRESULT FaultySurface::Restore()
{
    HRESULT result = DD_OK;
    if (!lost) {
        result = real->Restore();
    } else if (kind == SurfaceKind::chainBack) {
        result = DDERR_IMPLICITLYCREATED;
    } else if (!displayModeBack()) {
        result = DDERR_WRONGMODE;
    } else {
        lost = false;
        if (kind == SurfaceKind::chainFront) {
            for (FaultySurface* surface : faultySurfaces) {
                if (surface->kind == SurfaceKind::chainBack) surface->lost = false;
            }
        }
    }
    if (lossUnderWay()) logChange(kind == SurfaceKind::chainBack ? "Restore (back buffer)" : "Restore", result);
    return result;
}

HRESULT FaultySurface::SetClipper(LPDIRECTDRAWCLIPPER clipper)
{
    const HRESULT result = real->SetClipper(realClipper(clipper));
    if (result == DD_OK) {
        // The surface holds the clipper, as DirectDraw's own does.
        if (clipper != nullptr) clipper->AddRef();
        if (this->clipper != nullptr) this->clipper->Release();
        this->clipper = clipper;
    }
    return result;
}

HRESULT FaultySurface::GetDDInterface(LPVOID* directDraw)
{
    owner->AddRef();
    *directDraw = static_cast<IUnknown*>(owner);
    return DD_OK;
}
