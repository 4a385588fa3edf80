// A DLL that notes the error modes in force while it loads, as its DllMain sees them
// within LoadLibrary: the process's and the loading thread's.

#include <windows.h>

namespace {

UINT processModeAtLoad = 0;
DWORD threadModeAtLoad = 0;

}  // namespace

extern "C" __declspec(dllexport) void errorModesAtLoad(UINT* processMode, DWORD* threadMode)
{
    *processMode = processModeAtLoad;
    *threadMode = threadModeAtLoad;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        processModeAtLoad = GetErrorMode();
        threadModeAtLoad = GetThreadErrorMode();
    }
    return TRUE;
}
