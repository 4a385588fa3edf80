// DirectDraw as the intro meets it on a real desktop, for tests: this object defines
// DirectDrawCreateEx, so a program linked with it gets wrappers around the system's
// own DirectDraw objects instead of the objects themselves. The wrappers pass every
// call on, except where the fault plan (fault_plan.h) fails a call or has the
// surfaces lost; they count the interfaces alive, which the log gives at exit.
// intro.exe never links this: without it every call goes to DirectDraw directly.

#include <windows.h>
#include <ddraw.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fault_plan.h"

namespace {

// Defines DirectDrawCreateEx, which fetches the system ddraw.dll entry of that name and hands back
// a FaultyDirectDraw around the object it creates. That wrapper in turn wraps the surfaces and
// clippers it makes. Every live FaultySurface sits in the shared surfaces list. The fault plan's
// injectedResult can fail chosen calls before they reach the system, and lossBeginsNow, checked at
// each Lock, paints a magenta picture and flags all tracked surfaces lost. Restore and
// RestoreAllSurfaces clear those flags only once displayModeBack reports the mode back. The live
// counters are logged through atexit.
class FaultyDirectDraw;
class FaultySurface;
class FaultyClipper;

// Each wrapper's constructor adds one to its counter and its destructor takes one away, so a
// nonzero count at exit means wrappers the program never released down to 0.
int liveDirectDraws = 0;
int liveSurfaces = 0;
int liveClippers = 0;
// Entries are pushed in creation order and removed in FaultySurface's destructor; surfaceOfKind
// therefore finds the oldest surface of a kind.
std::vector<FaultySurface*> surfaces;  // alive, for a loss that takes them all
// The last window passed to SetCooperativeLevel, stored even if the system call then fails;
// showLostPicture needs it to find the window's client area on the screen.
HWND cooperativeWindow = nullptr;

// Registered once, by the first DirectDrawCreateEx that gets past its setup, and runs when the
// process exits normally.
void reportLiveInterfaces()
{
    logLine("live interfaces at exit: %d (DirectDraw %d, surfaces %d, clippers %d)",
            liveDirectDraws + liveSurfaces + liveClippers, liveDirectDraws, liveSurfaces, liveClippers);
}

// The reference count every wrapper keeps for itself; the wrapped object is released
// when it reaches 0.
template <typename Interface>
class Counted : public Interface {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is read into a local before delete, because after delete this no member may be
        // touched.
        const ULONG left = --references;
        if (left == 0) delete this;
        return left;
    }

protected:
    // Virtual, so that Release's delete this runs the derived destructor that releases the system
    // object; protected, so that only Release can destroy a wrapper.
    virtual ~Counted() = default;
    // A new wrapper starts with the single reference that is handed to the caller who asked for
    // it.
    ULONG references = 1;
};

class FaultyClipper final : public Counted<IDirectDrawClipper> {
public:
    explicit FaultyClipper(IDirectDrawClipper* real) : real(real) { ++liveClippers; }
    ~FaultyClipper() override
    {
        // Gives back the reference the system clipper was created with.
        real->Release();
        --liveClippers;
    }
    IDirectDrawClipper* const real;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDirectDrawClipper) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE GetClipList(LPRECT rect, LPRGNDATA list, LPDWORD size) override
    {
        return real->GetClipList(rect, list, size);
    }
    HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) override { return real->GetHWnd(window); }
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, DWORD flags) override
    {
        return real->Initialize(directDraw, flags);
    }
    HRESULT STDMETHODCALLTYPE IsClipListChanged(WINBOOL* changed) override { return real->IsClipListChanged(changed); }
    HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA list, DWORD flags) override
    {
        return real->SetClipList(list, flags);
    }
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) override { return real->SetHWnd(flags, window); }
};

// chainFront marks a surface made with DDSCAPS_FLIP. chainBack marks any surface returned by
// GetAttachedSurface. screen marks a primary without FLIP, and offscreen marks any other surface.
// The kind decides how the lost picture is drawn and what Restore allows.
enum class SurfaceKind { screen, chainFront, chainBack, offscreen };

// Declared ahead because the inline surface methods below unwrap their surface arguments before
// FaultySurface is complete.
IDirectDrawSurface7* realSurface(IDirectDrawSurface7* surface);

// Wraps one system surface. Its own lost flag, when set, overrides whatever the system surface
// says in IsLost, Lock, Blt, Flip and Restore. The wrapper also keeps its maker alive through
// owner.
class FaultySurface final : public Counted<IDirectDrawSurface7> {
public:
    FaultySurface(IDirectDrawSurface7* real, FaultyDirectDraw* owner, SurfaceKind kind);
    ~FaultySurface() override;
    IDirectDrawSurface7* const real;
    FaultyDirectDraw* const owner;
    const SurfaceKind kind;
    // Set for all tracked surfaces at once by loseSurfacesWhenDue; cleared by Restore or
    // restoreAll.
    bool lost = false;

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
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 surface) override
    {
        // The system surface only understands system surfaces, so each surface argument is
        // unwrapped; this assumes the argument is one of these wrappers or null.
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
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER*) override { return DDERR_NOCLIPPERATTACHED; }
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) override
    {
        return real->GetColorKey(flags, key);
    }
    HRESULT STDMETHODCALLTYPE GetDC(HDC* context) override { return real->GetDC(context); }
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) override { return real->GetFlipStatus(flags); }
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) override { return real->GetOverlayPosition(x, y); }
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) override { return real->GetPalette(palette); }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) override
    {
        HRESULT result = DD_OK;
        // When the plan has a result for this call, that result is returned and the system surface
        // is never asked.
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
    // A loss set by the plan wins; without one the system decides.
    HRESULT STDMETHODCALLTYPE IsLost() override { return lost ? DDERR_SURFACELOST : real->IsLost(); }
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC context) override { return real->ReleaseDC(context); }
    HRESULT STDMETHODCALLTYPE Restore() override;
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) override
    {
        // The cast assumes the clipper came from CreateClipper here, so it is a FaultyClipper or
        // null.
        auto* faulty = static_cast<FaultyClipper*>(clipper);
        const HRESULT result = real->SetClipper(faulty != nullptr ? faulty->real : nullptr);
        // Only a call the system accepted changes the wrapper's hold; on failure the surface keeps
        // the clipper it had.
        if (result == DD_OK) {
            // The surface holds the clipper, as DirectDraw's own does.
            if (faulty != nullptr) faulty->AddRef();
            if (this->clipper != nullptr) this->clipper->Release();
            this->clipper = faulty;
        }
        return result;
    }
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
    // One reference held on the attached clipper, given back in the destructor or when SetClipper
    // replaces it.
    FaultyClipper* clipper = nullptr;
};

class FaultyDirectDraw final : public Counted<IDirectDraw7> {
public:
    explicit FaultyDirectDraw(IDirectDraw7* real) : real(real) { ++liveDirectDraws; }
    ~FaultyDirectDraw() override
    {
        // The system object's Release runs inside the log call, and the count it returns is what
        // gets logged.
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
        *clipper = result == DD_OK ? new FaultyClipper(made) : nullptr;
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
        // Every system failure here is logged, not only changes, and the caller gets a null
        // surface.
        if (result != DD_OK) {
            logLine("CreateSurface -> %s", resultName(result));
            *surface = nullptr;
            return result;
        }
        // FLIP is tested before PRIMARYSURFACE. For example, caps PRIMARYSURFACE | FLIP | COMPLEX
        // give chainFront, caps PRIMARYSURFACE alone give screen, and caps OFFSCREENPLAIN give
        // offscreen.
        const DWORD caps = description->ddsCaps.dwCaps;
        const SurfaceKind kind = (caps & DDSCAPS_FLIP) != 0             ? SurfaceKind::chainFront
                                 : (caps & DDSCAPS_PRIMARYSURFACE) != 0 ? SurfaceKind::screen
                                                                        : SurfaceKind::offscreen;
        *surface = new FaultySurface(made, this, kind);
        return result;
    }
    HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7*) override
    {
        // Refused, like EnumSurfaces, GetGDISurface and GetSurfaceFromDC below; each of these
        // would hand back a surface not made by CreateSurface or GetAttachedSurface here.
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
        // Stored before the system call, after any injected failure has returned; an injected
        // failure leaves the previous window in place.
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
        // While a loss is under way and the plan has not brought the mode back, the program is
        // told it lost exclusive mode; otherwise the system answers.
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

FaultySurface::FaultySurface(IDirectDrawSurface7* real, FaultyDirectDraw* owner, SurfaceKind kind)
    : real(real), owner(owner), kind(kind)
{
    // A surface keeps the DirectDraw object that made it alive, as DirectDraw's own do.
    owner->AddRef();
    surfaces.push_back(this);
    ++liveSurfaces;
}

FaultySurface::~FaultySurface()
{
    // Release order: the clipper, then the system surface, then the DirectDraw wrapper. That last
    // Release may delete FaultyDirectDraw and with it the system DirectDraw, so it comes after
    // this surface's own system object is gone.
    if (clipper != nullptr) clipper->Release();
    real->Release();
    // Removes this one entry and stops; each wrapper is pushed exactly once in its constructor.
    for (auto it = surfaces.begin(); it != surfaces.end(); ++it) {
        if (*it == this) {
            surfaces.erase(it);
            break;
        }
    }
    --liveSurfaces;
    owner->Release();
}

IDirectDrawSurface7* realSurface(IDirectDrawSurface7* surface)
{
    // Null stays null; any other pointer must be a FaultySurface, since the cast is not checked.
    return surface != nullptr ? static_cast<FaultySurface*>(surface)->real : nullptr;
}

FaultySurface* surfaceOfKind(SurfaceKind kind)
{
    for (FaultySurface* surface : surfaces) {
        // The first match in creation order wins; null when no surface of that kind is alive.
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
    // Called on the system surface, so no injected GetPixelFormat result applies. If the call
    // fails, the zeroed masks give a fill of 0. For a 5-6-5 format the fill is 0xF800 | 0x001F =
    // 0xF81F.
    surface->GetPixelFormat(&format);
    return format.dwRBitMask | format.dwBBitMask;
}

void fill(IDirectDrawSurface7* surface, RECT* area)
{
    DDBLTFX effects{};
    effects.dwSize = sizeof(effects);
    effects.dwFillColor = lostFill(surface);
    // A null rectangle fills the whole surface. The Blt goes to the system surface directly, so
    // the wrapper's lost check and noteShown are not involved.
    surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
}

void showLostPicture()
{
    FaultySurface* back = surfaceOfKind(SurfaceKind::chainBack);
    FaultySurface* front = surfaceOfKind(SurfaceKind::chainFront);
    // A chainBack exists only after the program has called GetAttachedSurface on its flip chain.
    if (back != nullptr && front != nullptr) {
        // Both buffers of the chain, the one shown and the one behind it.
        for (int i = 0; i < 2; ++i) {
            fill(back->real, nullptr);
            // Flipped on the system front surface, bypassing the wrapper's lost check; two rounds
            // leave magenta in both buffers.
            front->real->Flip(nullptr, DDFLIP_WAIT);
        }
        return;
    }
    FaultySurface* screen = surfaceOfKind(SurfaceKind::screen);
    // Without a flip chain, only the window's part of the primary is painted, and only if
    // SetCooperativeLevel has given a window.
    if (screen != nullptr && cooperativeWindow != nullptr) {
        // The window's client area on the screen, as the intro copies its frames there.
        RECT client{};
        GetClientRect(cooperativeWindow, &client);
        // The two POINTs of the RECT are mapped from client to screen coordinates. For example, a
        // client area of 0,0 to 640,480 whose top-left sits at screen 100,50 becomes 100,50 to
        // 740,530.
        MapWindowPoints(cooperativeWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
        fill(screen->real, &client);
    }
}

// The loss starts at a Lock, the first call of a frame, so that a test knows where in
// the frame it falls.
void loseSurfacesWhenDue()
{
    if (!lossBeginsNow()) return;
    // The picture is drawn through the system surfaces before any flag is set. The loop then marks
    // every tracked surface lost, including the one whose Lock is running.
    showLostPicture();
    for (FaultySurface* surface : surfaces) {
        surface->lost = true;
    }
}

// A call's result, logged when it differs from the one before: the intro tries every
// frame while the mode is away.
void logChange(const char* call, HRESULT result)
{
    static std::map<std::string, HRESULT> lastResults;
    // try_emplace stores the first result for a name and reports it as new. For example,
    // WRONGMODE, WRONGMODE, then DD_OK logs twice, at the first WRONGMODE and at DD_OK.
    auto [last, first] = lastResults.try_emplace(call, result);
    if (!first && last->second == result) return;
    last->second = result;
    logLine("%s -> %s", call, resultName(result));
}

// Shown again: logged once per loss, at the first picture that reaches the screen.
bool shownSinceLoss = false;

void noteShown()
{
    // Outside a loss nothing is logged, and within a loss only the first success is logged.
    if (!lossUnderWay() || shownSinceLoss) return;
    shownSinceLoss = true;
    logLine("picture shown again");
}

void restoreAll()
{
    // Clears every flag, back buffers included, without calling the system's Restore.
    for (FaultySurface* surface : surfaces) {
        surface->lost = false;
    }
}

HRESULT FaultySurface::Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event)
{
    HRESULT result = DD_OK;
    // An injected Lock result returns before the loss check, so that call cannot start a loss.
    if (injectedResult("Lock", result)) return result;
    loseSurfacesWhenDue();
    // Checked after the loss may have begun, so the very Lock that starts it already fails with
    // DDERR_SURFACELOST.
    if (lost) return DDERR_SURFACELOST;
    return real->Lock(rect, description, flags, event);
}

HRESULT FaultySurface::Blt(LPRECT to, LPDIRECTDRAWSURFACE7 source, LPRECT from, DWORD flags, LPDDBLTFX effects)
{
    HRESULT result = DD_OK;
    if (injectedResult("Blt", result)) return result;
    // A lost source fails the copy as well; the source cast assumes a wrapper.
    if (lost || (source != nullptr && static_cast<FaultySurface*>(source)->lost)) return DDERR_SURFACELOST;
    result = real->Blt(to, realSurface(source), from, flags, effects);
    // Any successful Blt counts as a picture reaching the screen, whatever the target surface.
    if (result == DD_OK) noteShown();
    return result;
}

HRESULT FaultySurface::Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags)
{
    HRESULT result = DD_OK;
    if (injectedResult("Flip", result)) return result;
    // A lost front refuses the flip; the system is not called.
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
    // A surface the plan has not lost is restored by the system.
    if (!lost) {
        result = real->Restore();
    } else if (kind == SurfaceKind::chainBack) {
        result = DDERR_IMPLICITLYCREATED;
    } else if (!displayModeBack()) {
        result = DDERR_WRONGMODE;
    } else {
        lost = false;
        // Restoring the front clears every chainBack surface alive, since all tracked back buffers
        // are taken to belong to the one chain.
        if (kind == SurfaceKind::chainFront) {
            for (FaultySurface* surface : surfaces) {
                if (surface->kind == SurfaceKind::chainBack) surface->lost = false;
            }
        }
    }
    // Logged only during a loss, and back buffers under their own name, so that their constant
    // DDERR_IMPLICITLYCREATED does not hide changes in the front's result.
    if (lossUnderWay()) logChange(kind == SurfaceKind::chainBack ? "Restore (back buffer)" : "Restore", result);
    return result;
}

HRESULT FaultySurface::GetDDInterface(LPVOID* directDraw)
{
    // Hands out the DirectDraw wrapper with a reference taken, whichever interface the caller
    // wanted, so the caller never sees the system object.
    owner->AddRef();
    *directDraw = static_cast<IUnknown*>(owner);
    return DD_OK;
}

HRESULT FaultyDirectDraw::RestoreAllSurfaces()
{
    HRESULT result = DD_OK;
    if (injectedResult("RestoreAllSurfaces", result)) return result;
    // Outside a loss the system decides; during one, only the plan's mode decides, and the system
    // is not called.
    if (!lossUnderWay()) return real->RestoreAllSurfaces();
    if (displayModeBack()) {
        restoreAll();
    } else {
        result = DDERR_WRONGMODE;
    }
    logChange("RestoreAllSurfaces", result);
    return result;
}

using DirectDrawCreateExCall = HRESULT(WINAPI*)(GUID*, LPVOID*, REFIID, IUnknown*);

}  // namespace

extern "C" HRESULT WINAPI DirectDrawCreateEx(GUID* driver, LPVOID* directDraw, REFIID iid, IUnknown* outer)
{
    // The exit report is registered once, on the first call that gets past its setup, even if
    // later calls fail.
    static bool reportAtExit = false;
    if (!reportAtExit) {
        reportAtExit = true;
        std::atexit(reportLiveInterfaces);
    }
    *directDraw = nullptr;
    HRESULT result = DD_OK;
    if (injectedResult("DirectDrawCreateEx", result)) return result;
    HMODULE system = LoadLibraryA("ddraw.dll");
    auto create = system != nullptr ? reinterpret_cast<DirectDrawCreateExCall>(
                                          reinterpret_cast<void*>(GetProcAddress(system, "DirectDrawCreateEx")))
                                    : nullptr;
    // Only IDirectDraw7 is wrapped; any other interface, a missing library or a missing entry all
    // give DDERR_NODIRECTDRAWHW.
    if (create == nullptr || iid != IID_IDirectDraw7) return DDERR_NODIRECTDRAWHW;
    IDirectDraw7* made = nullptr;
    result = create(driver, reinterpret_cast<void**>(&made), iid, outer);
    // The wrapper takes the reference the system object was created with.
    if (result == DD_OK) *directDraw = static_cast<IDirectDraw7*>(new FaultyDirectDraw(made));
    return result;
}
