// The wrapper around the DirectDraw object: the calls the intro makes to set up can
// fail on purpose, the surfaces and clipper it makes come wrapped, and during a loss
// the cooperative level and the surfaces answer as the away display mode has them.

#include "ddraw_wrappers.h"

namespace {

// Wraps the system IDirectDraw7 and counts itself in liveDirectDraws while alive. The calls used
// for setup (CreateClipper, CreateSurface, GetDisplayMode, SetCooperativeLevel, SetDisplayMode,
// RestoreAllSurfaces) first ask injectedResult, which can fail them without reaching the system.
// Created clippers pass through wrapClipper and surfaces through wrapSurface, with a kind taken
// from the requested caps. During a loss, TestCooperativeLevel and RestoreAllSurfaces answer by
// displayModeBack instead of the system. Calls that would return surfaces made elsewhere are
// refused, and wrapDirectDraw makes the wrapper.
class FaultyDirectDraw final : public Counted<IDirectDraw7> {
public:
    explicit FaultyDirectDraw(IDirectDraw7* real) : real(real) { ++liveDirectDraws; }
    ~FaultyDirectDraw() override
    {
        // The system object's Release runs inside the log call, and the count it returns is the
        // number logged.
        logLine("DirectDraw released, %lu references left on the system's object",
                static_cast<unsigned long>(real->Release()));
        --liveDirectDraws;
    }
    IDirectDraw7* const real;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDirectDraw7) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE Compact() override { return real->Compact(); }
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) override
    {
        HRESULT result = DD_OK;
        if (injectedResult("CreateClipper", result)) return result;
        IDirectDrawClipper* made = nullptr;
        result = real->CreateClipper(flags, &made, outer);
        *clipper = result == DD_OK ? wrapClipper(made) : nullptr;
        return result;
    }
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY colours, LPDIRECTDRAWPALETTE* palette,
                                            IUnknown* outer) override
    {
        return real->CreatePalette(flags, colours, palette, outer);
    }
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                                            IUnknown* outer) override
    {
        HRESULT result = DD_OK;
        if (injectedResult("CreateSurface", result)) return result;
        IDirectDrawSurface7* made = nullptr;
        result = real->CreateSurface(description, &made, outer);
        // System failures are always logged and leave the caller with a null surface.
        if (result != DD_OK) {
            logLine("CreateSurface -> %s", resultName(result));
            *surface = nullptr;
            return result;
        }
        const DWORD caps = description->ddsCaps.dwCaps;
        // FLIP is tested first, so a flip chain's primary counts as chainFront; PRIMARYSURFACE
        // alone gives screen, and anything else gives offscreen.
        const SurfaceKind kind = (caps & DDSCAPS_FLIP) != 0             ? SurfaceKind::chainFront
                                 : (caps & DDSCAPS_PRIMARYSURFACE) != 0 ? SurfaceKind::screen
                                                                        : SurfaceKind::offscreen;
        *surface = wrapSurface(made, this, kind);
        return result;
    }
    // Refused, like EnumSurfaces, GetGDISurface and GetSurfaceFromDC, because each would yield a
    // surface not made by CreateSurface here.
    HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7*) override
    {
        return DDERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                                               LPDDENUMMODESCALLBACK2 callback) override
    {
        return real->EnumDisplayModes(flags, description, context, callback);
    }
    HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMSURFACESCALLBACK7) override
    {
        return DDERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE FlipToGDISurface() override { return real->FlipToGDISurface(); }
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driver, LPDDCAPS emulation) override
    {
        return real->GetCaps(driver, emulation);
    }
    HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 description) override
    {
        HRESULT result = DD_OK;
        if (injectedResult("GetDisplayMode", result)) return result;
        return real->GetDisplayMode(description);
    }
    HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) override
    {
        return real->GetFourCCCodes(count, codes);
    }
    HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE7*) override { return DDERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) override
    {
        return real->GetMonitorFrequency(frequency);
    }
    HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) override { return real->GetScanLine(line); }
    HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(WINBOOL* inBlank) override
    {
        return real->GetVerticalBlankStatus(inBlank);
    }
    HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) override { return real->Initialize(guid); }
    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override { return real->RestoreDisplayMode(); }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override
    {
        HRESULT result = DD_OK;
        if (injectedResult("SetCooperativeLevel", result)) return result;
        // Kept before the system call; an injected failure returns earlier and leaves the previous
        // window.
        cooperativeWindow = window;
        return real->SetCooperativeLevel(window, flags);
    }
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD depth, DWORD refresh,
                                             DWORD flags) override
    {
        HRESULT result = DD_OK;
        if (injectedResult("SetDisplayMode", result)) return result;
        return real->SetDisplayMode(width, height, depth, refresh, flags);
    }
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) override
    {
        return real->WaitForVerticalBlank(flags, event);
    }
    HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 capabilities, LPDWORD total, LPDWORD free) override
    {
        return real->GetAvailableVidMem(capabilities, total, free);
    }
    HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC, LPDIRECTDRAWSURFACE7*) override { return DDERR_UNSUPPORTED; }
    HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() override;
    HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override
    {
        // Until the plan brings the mode back during a loss, exclusive mode is reported as lost.
        if (lossUnderWay() && !displayModeBack()) return DDERR_NOEXCLUSIVEMODE;
        return real->TestCooperativeLevel();
    }
    HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 identifier, DWORD flags) override
    {
        return real->GetDeviceIdentifier(identifier, flags);
    }
    HRESULT STDMETHODCALLTYPE StartModeTest(LPSIZE modes, DWORD count, DWORD flags) override
    {
        return real->StartModeTest(modes, count, flags);
    }
    HRESULT STDMETHODCALLTYPE EvaluateMode(DWORD flags, DWORD* timeout) override
    {
        return real->EvaluateMode(flags, timeout);
    }
};

HRESULT FaultyDirectDraw::RestoreAllSurfaces()
{
    HRESULT result = DD_OK;
    if (injectedResult("RestoreAllSurfaces", result)) return result;
    // Outside a loss the system restores; during one, the plan's mode alone decides.
    if (!lossUnderWay()) return real->RestoreAllSurfaces();
    if (displayModeBack()) {
        restoreLostSurfaces();
    } else {
        result = DDERR_WRONGMODE;
    }
    // Logged only when the result differs from the previous RestoreAllSurfaces, since the program
    // retries every frame.
    logChange("RestoreAllSurfaces", result);
    return result;
}

}  // namespace

IDirectDraw7* wrapDirectDraw(IDirectDraw7* real)
{
    // The new wrapper starts with one reference and owns the one it was given on the system
    // object.
    return new FaultyDirectDraw(real);
}
