#pragma once

// What the DirectDraw wrappers share. Each wrapped interface has a file of its own
// (faulty_direct_draw.cpp, faulty_surface.cpp, faulty_clipper.cpp); the others reach it
// through the functions here. surface_loss.cpp loses the surfaces as Alt-Tab does.

#include <windows.h>
#include <ddraw.h>

#include "fault_plan.h"

// The reference count every wrapper keeps for itself; the wrapped object is released
// when it reaches 0.
template <typename Interface>
class Counted : public Interface {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~Counted() = default;
    ULONG references = 1;
};

// The interfaces alive, counted by the wrappers; the log gives them at exit.
extern int liveDirectDraws;
extern int liveSurfaces;
extern int liveClippers;

enum class SurfaceKind { screen, chainFront, chainBack, offscreen };

// A wrapper around the system's object, which it takes over; one reference.
IDirectDraw7* wrapDirectDraw(IDirectDraw7* real);
// The surface keeps `owner`, the DirectDraw wrapper that made it, alive.
IDirectDrawSurface7* wrapSurface(IDirectDrawSurface7* real, IDirectDraw7* owner, SurfaceKind kind);
IDirectDrawClipper* wrapClipper(IDirectDrawClipper* real);

// The system's clipper inside a wrapper, for the call that passes it on; null for null.
IDirectDrawClipper* realClipper(IDirectDrawClipper* clipper);

// The loss (surface_loss.cpp).
// The window SetCooperativeLevel was last given: a windowed loss shows in its client area.
extern HWND cooperativeWindow;
// Every surface back from the loss at once, as RestoreAllSurfaces gives them.
void restoreLostSurfaces();
// A call's result, logged when it differs from the one before: the intro tries every
// frame while the mode is away.
void logChange(const char* call, HRESULT result);
