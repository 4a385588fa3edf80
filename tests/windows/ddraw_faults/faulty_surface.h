/*
 * Each FaultySurface forwards to the system surface in `real`, after turning any wrapper passed as
 * an argument back into its system surface with realSurface. A fault plan can fail some calls
 * before they reach the system: GetPixelFormat here, and Lock, Blt, Flip and GetAttachedSurface in
 * faulty_surface.cpp. The `lost` flag is shared with surface_loss.cpp: the Lock at which the loss
 * is due marks every wrapper in faultySurfaces lost, Lock, Blt, Flip and IsLost then answer
 * DDERR_SURFACELOST, and only Restore clears the flag again.
 */
#pragma once

// The wrapper around a DirectDraw surface. Most calls pass on; those the intro makes on
// every frame (faulty_surface.cpp) can fail on purpose or find the surface lost, which
// surface_loss.cpp marks on every surface alive.

#include <vector>

#include "ddraw_wrappers.h"

// The system's surface inside a wrapper, for the calls that pass one on; null for null.
IDirectDrawSurface7* realSurface(IDirectDrawSurface7* surface);

// Each wrapper holds one reference on its `real` surface and one on its `owner`, and sits in
// faultySurfaces from construction to destruction.
class FaultySurface final : public Counted<IDirectDrawSurface7> {
public:
    FaultySurface(IDirectDrawSurface7* real, IDirectDraw7* owner, SurfaceKind kind);
    ~FaultySurface() override;
    // Released in the destructor, so the wrapper owns the reference it was handed at construction.
    IDirectDrawSurface7* const real;
    IDirectDraw7* const owner;
    // Decides Restore: a chainBack surface cannot restore itself (DDERR_IMPLICITLYCREATED), while
    // restoring the chainFront surface also clears `lost` on every chainBack surface alive.
    const SurfaceKind kind;
    // Set on every surface alive at the Lock where the loss begins; cleared by Restore only once
    // displayModeBack() holds.
    bool lost = false;

    // Only this wrapper is ever handed out, so a caller cannot get past it to the system surface
    // through another interface; any other interface gets E_NOINTERFACE with the pointer set to
    // null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDirectDrawSurface7) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // realSurface casts without checking, so each surface argument here must be a FaultySurface or
    // null.
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 surface) override
    {
        return real->AddAttachedSurface(realSurface(surface));
    }
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) override { return real->AddOverlayDirtyRect(rect); }
    HRESULT STDMETHODCALLTYPE Blt(LPRECT to, LPDIRECTDRAWSURFACE7 source, LPRECT from, DWORD flags,
                                  LPDDBLTFX effects) override;
    HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) override
    {
        return real->BltBatch(batch, count, flags);
    }
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 source, LPRECT from,
                                      DWORD transfer) override
    {
        return real->BltFast(x, y, realSurface(source), from, transfer);
    }
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags, LPDIRECTDRAWSURFACE7 surface) override
    {
        return real->DeleteAttachedSurface(flags, realSurface(surface));
    }
    // The callback is passed on unchanged, so it is handed the system's surfaces, not wrappers.
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK7 callback) override
    {
        return real->EnumAttachedSurfaces(context, callback);
    }
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                 LPDDENUMSURFACESCALLBACK7 callback) override
    {
        return real->EnumOverlayZOrders(flags, context, callback);
    }
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 capabilities, LPDIRECTDRAWSURFACE7* surface) override;
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) override { return real->GetBltStatus(flags); }
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 capabilities) override { return real->GetCaps(capabilities); }
    // Answers DDERR_NOCLIPPERATTACHED without asking the system, whatever SetClipper stored.
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER*) override { return DDERR_NOCLIPPERATTACHED; }
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) override
    {
        return real->GetColorKey(flags, key);
    }
    HRESULT STDMETHODCALLTYPE GetDC(HDC* context) override { return real->GetDC(context); }
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) override { return real->GetFlipStatus(flags); }
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) override { return real->GetOverlayPosition(x, y); }
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) override { return real->GetPalette(palette); }
    // When the plan has a fault due for "GetPixelFormat", injectedResult fills `result` and the
    // system is not asked. The magenta fill of a loss reads the format from the system surface, so
    // it is not hit by this fault.
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) override
    {
        HRESULT result = DD_OK;
        if (injectedResult("GetPixelFormat", result)) return result;
        return real->GetPixelFormat(format);
    }
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 description) override
    {
        return real->GetSurfaceDesc(description);
    }
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC2 description) override
    {
        return real->Initialize(directDraw, description);
    }
    // A loss is only marked in the wrapper, so the flag is checked first; the system surface
    // itself still works.
    HRESULT STDMETHODCALLTYPE IsLost() override { return lost ? DDERR_SURFACELOST : real->IsLost(); }
    // The first call of a frame, and the one where a due loss begins.
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC context) override { return real->ReleaseDC(context); }
    HRESULT STDMETHODCALLTYPE Restore() override;
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) override
    {
        return real->SetColorKey(flags, key);
    }
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) override { return real->SetOverlayPosition(x, y); }
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) override { return real->SetPalette(palette); }
    HRESULT STDMETHODCALLTYPE Unlock(LPRECT rect) override { return real->Unlock(rect); }
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT from, LPDIRECTDRAWSURFACE7 target, LPRECT to, DWORD flags,
                                            LPDDOVERLAYFX effects) override
    {
        return real->UpdateOverlay(from, realSurface(target), to, flags, effects);
    }
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) override { return real->UpdateOverlayDisplay(flags); }
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags, LPDIRECTDRAWSURFACE7 reference) override
    {
        return real->UpdateOverlayZOrder(flags, realSurface(reference));
    }
    HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* directDraw) override;
    HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) override { return real->PageLock(flags); }
    HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) override { return real->PageUnlock(flags); }
    HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 description, DWORD flags) override
    {
        return real->SetSurfaceDesc(description, flags);
    }
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID tag, LPVOID data, DWORD size, DWORD flags) override
    {
        return real->SetPrivateData(tag, data, size, flags);
    }
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID tag, LPVOID buffer, LPDWORD size) override
    {
        return real->GetPrivateData(tag, buffer, size);
    }
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID tag) override { return real->FreePrivateData(tag); }
    HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD value) override { return real->GetUniquenessValue(value); }
    HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() override { return real->ChangeUniquenessValue(); }
    HRESULT STDMETHODCALLTYPE SetPriority(DWORD priority) override { return real->SetPriority(priority); }
    HRESULT STDMETHODCALLTYPE GetPriority(LPDWORD priority) override { return real->GetPriority(priority); }
    HRESULT STDMETHODCALLTYPE SetLOD(DWORD level) override { return real->SetLOD(level); }
    HRESULT STDMETHODCALLTYPE GetLOD(LPDWORD level) override { return real->GetLOD(level); }

private:
    // Holds one reference, taken in SetClipper after the system accepts the clipper. The clipper
    // it replaces, and in the destructor the last one, are released.
    IDirectDrawClipper* clipper = nullptr;  // the wrapper SetClipper was given
};

// The surfaces alive, for a loss that takes them all.
extern std::vector<FaultySurface*> faultySurfaces;

// The loss (surface_loss.cpp): begun at the Lock where it is due, and the first picture
// that reaches the screen after it logged.
void loseSurfacesWhenDue();
// Called after each Blt or Flip that succeeds. While a loss is under way it logs "picture shown
// again" the first time, and not again for that loss.
void noteShown();
