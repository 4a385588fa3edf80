// DirectDraw as the intro meets it on a real desktop, for tests: these objects define
// DirectDrawCreateEx, so a program linked with them gets wrappers around the system's
// own DirectDraw objects instead of the objects themselves. The wrappers pass every
// call on, except where the fault plan (fault_plan.h) fails a call or has the
// surfaces lost; they count the interfaces alive, which the log gives at exit.
// intro.exe never links this: without it every call goes to DirectDraw directly.

#include <cstdlib>

#include "ddraw_wrappers.h"

int liveDirectDraws = 0;
int liveSurfaces = 0;
int liveClippers = 0;

namespace {

void reportLiveInterfaces()
{
    logLine("live interfaces at exit: %d (DirectDraw %d, surfaces %d, clippers %d)",
            liveDirectDraws + liveSurfaces + liveClippers, liveDirectDraws, liveSurfaces, liveClippers);
}

using DirectDrawCreateExCall = HRESULT(WINAPI*)(GUID*, LPVOID*, REFIID, IUnknown*);

}  // namespace

extern "C" HRESULT WINAPI DirectDrawCreateEx(GUID* driver, LPVOID* directDraw, REFIID iid, IUnknown* outer)
{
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
    if (create == nullptr || iid != IID_IDirectDraw7) return DDERR_NODIRECTDRAWHW;
    IDirectDraw7* made = nullptr;
    result = create(driver, reinterpret_cast<void**>(&made), iid, outer);
    if (result == DD_OK) *directDraw = wrapDirectDraw(made);
    return result;
}
