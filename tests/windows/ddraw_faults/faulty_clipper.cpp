// The wrapper around a DirectDraw clipper, made by the DirectDraw wrapper's CreateClipper
// (which a fault can fail): every call passes on, and a surface's SetClipper gives the
// system the clipper inside.

#include "ddraw_wrappers.h"

namespace {

// Wraps a system DirectDraw clipper so that each clipper method passes straight on to the system
// object. The wrapper counts itself in liveClippers while alive. QueryInterface answers only
// IUnknown and IDirectDrawClipper, and it answers with the wrapper itself. wrapClipper makes a
// wrapper with one reference. realClipper recovers the system clipper from a wrapper, so a
// surface's SetClipper can hand DirectDraw the object it knows.
class FaultyClipper final : public Counted<IDirectDrawClipper> {
public:
    explicit FaultyClipper(IDirectDrawClipper* real) : real(real) { ++liveClippers; }
    ~FaultyClipper() override
    {
        // The wrapper owns the one reference the system clipper came with, so it gives that
        // reference back only when its own count reaches 0.
        real->Release();
        --liveClippers;
    }
    IDirectDrawClipper* const real;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // The wrapper answers for itself and takes a reference, as a QueryInterface that succeeds
        // must; any other interface is refused and the out pointer is cleared.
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

}  // namespace

IDirectDrawClipper* wrapClipper(IDirectDrawClipper* real)
{
    return new FaultyClipper(real);
}

IDirectDrawClipper* realClipper(IDirectDrawClipper* clipper)
{
    // The cast holds only for pointers that came from wrapClipper; a null clipper stays null,
    // which lets a caller detach a clipper.
    return clipper != nullptr ? static_cast<FaultyClipper*>(clipper)->real : nullptr;
}
