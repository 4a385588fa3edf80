// The 32-bit intro's entry point. Its floating point runs in SSE2 registers (so its
// frames equal the other builds' bit for bit), and a processor without SSE2 would
// stop at the first such instruction with the system's crash box. This runs first,
// before the C runtime's start-up, our static objects and WinMain, and is built
// without SSE (a test checks its code for SSE registers): on such a processor it says
// what is missing, in the box the intro's other failures use, and ends with exit code 1.

#include <windows.h>

#include "entry/processor_sse2.h"
#include "platform/display.h"

extern "C" int WinMainCRTStartup();

extern "C" int sse2GatedStartup()
{
    if (!processorHasSse2()) {
        MessageBoxA(nullptr, "This intro needs a processor with SSE2: a Pentium 4, an Athlon 64 or any later one.",
                    windowTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
        ExitProcess(1);
    }
    return WinMainCRTStartup();
}
