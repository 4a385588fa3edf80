// A stand-in fmod.dll for the intro's tests: every call is written, with its
// arguments, to fmod-calls.txt beside the DLL, and a thread of the library's own
// mixes: it calls the active DSP units every 20 ms with a block of 16-bit silence.
// Which names it exports (plain, decorated, or all but one) is up to its .def file.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "audio/sound_library.h"

struct FMUSIC_MODULE {
    int unused;
};
struct FSOUND_DSPUNIT {
    FSOUND_DSPCALLBACK callback;
    void* userValue;
    volatile LONG active;
};

namespace {

constexpr int blockFrames = 1024;

HMODULE thisLibrary = nullptr;
std::FILE* callLog = nullptr;
CRITICAL_SECTION logLock;
FMUSIC_MODULE theModule;
FSOUND_DSPUNIT theUnit;
volatile LONG unitsCreated = 0;
HANDLE mixer = nullptr;
volatile LONG stopMixing = 0;
DWORD controlThread = 0;
signed char lastSwitch = -1;

void record(const char* format, ...)
{
    EnterCriticalSection(&logLock);
    if (callLog != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        std::vfprintf(callLog, format, arguments);
        va_end(arguments);
        std::fputc('\n', callLog);
        std::fflush(callLog);
    }
    LeaveCriticalSection(&logLock);
}

const char* handle(const void* given, const void* ours, const char* name)
{
    return given == nullptr ? "null" : given == ours ? name : "other";
}

// Once a unit exists it is called a first time whatever its state, so the test sees
// the callback work from this thread (the intro switches its unit on only in the
// interlude, minutes in); after that only while it is active.
DWORD WINAPI mix(void*)
{
    static short buffer[blockFrames * 2];
    bool probed = false;
    while (InterlockedCompareExchange(&stopMixing, 0, 0) == 0) {
        const bool created = InterlockedCompareExchange(&unitsCreated, 0, 0) != 0;
        if (created && !probed) {
            for (short& value : buffer)
                value = -1;
            void* returned = theUnit.callback(buffer, buffer, blockFrames, theUnit.userValue);
            bool noise = true;
            for (short value : buffer)
                noise = noise && value >= 0;
            record("callback on %s thread: %s, %s",
                   GetCurrentThreadId() != controlThread ? "the library's own" : "the caller's",
                   returned == buffer ? "returned the buffer" : "returned another buffer",
                   noise ? "every value 0 to 32767" : "negative values left");
            probed = true;
        } else if (created && InterlockedCompareExchange(&theUnit.active, 0, 0) != 0) {
            theUnit.callback(buffer, buffer, blockFrames, theUnit.userValue);
        }
        Sleep(20);
    }
    return 0;
}

void openLog()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(thisLibrary, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    char* slash = std::strrchr(path, '\\');
    std::snprintf(slash != nullptr ? slash + 1 : path,
                  MAX_PATH - static_cast<size_t>(slash != nullptr ? slash + 1 - path : 0), "fmod-calls.txt");
    callLog = std::fopen(path, "wb");
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        thisLibrary = instance;
        InitializeCriticalSection(&logLock);
        openLog();
        record("loaded");
    }
    return TRUE;
}

extern "C" {

signed char FSOUND_API FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned int flags)
{
    record("FSOUND_Init(%d, %d, %u)", mixRate, maxSoftwareChannels, flags);
    controlThread = GetCurrentThreadId();
    mixer = CreateThread(nullptr, 0, mix, nullptr, 0, nullptr);
    return 1;
}

void FSOUND_API FSOUND_Close()
{
    InterlockedExchange(&stopMixing, 1);
    if (mixer != nullptr) {
        WaitForSingleObject(mixer, INFINITE);
        CloseHandle(mixer);
        mixer = nullptr;
    }
    record("FSOUND_Close()");
}

signed char FSOUND_API FSOUND_GetMixer()
{
    return 2;
}

FMUSIC_MODULE* FSOUND_API FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode,
                                            const int* sampleList, int sampleListCount)
{
    // The first bytes of an Extended Module name its format.
    const bool module = nameOrData != nullptr && length > 17 && std::memcmp(nameOrData, "Extended Module: ", 17) == 0;
    record("FMUSIC_LoadSongEx(%s, %d, %d, 0x%X, %s, %d)",
           module       ? "module"
           : nameOrData ? "data"
                        : "null",
           offset, length, mode, sampleList ? "list" : "null", sampleListCount);
    return &theModule;
}

signed char FSOUND_API FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    record("FMUSIC_PlaySong(%s)", handle(module, &theModule, "module"));
    return 1;
}

signed char FSOUND_API FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    record("FMUSIC_FreeSong(%s)", handle(module, &theModule, "module"));
    return 1;
}

FSOUND_DSPUNIT* FSOUND_API FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int priority, void* userValue)
{
    record("FSOUND_DSP_Create(%s, %d, %s)", callback ? "callback" : "null", priority, userValue ? "value" : "null");
    theUnit.callback = callback;
    theUnit.userValue = userValue;
    InterlockedExchange(&unitsCreated, callback != nullptr ? 1 : 0);
    return &theUnit;
}

// Written when the state asked for changes: the main part asks on every frame.
signed char FSOUND_API FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active)
{
    if (active != lastSwitch) {
        record("FSOUND_DSP_SetActive(%s, %d)", handle(unit, &theUnit, "unit"), active);
        lastSwitch = active;
    }
    InterlockedExchange(&theUnit.active, active != 0 ? 1 : 0);
    return 1;
}

}  // extern "C"
