// The sound library's eight calls in intro.exe forward to fmod.dll, loaded at run
// time rather than imported, so the intro starts without it (an imported DLL that is
// missing stops a program before it runs). FSOUND_Init binds on first use: fmod.dll
// from the program's own folder, each call under its plain name or a
// stdcall-decorated one ("FSOUND_Init@12", "_FSOUND_Init@12"). Without the DLL, or
// with one that lacks a call, nothing is bound, and every call does nothing and
// returns 0 or null: the intro runs silent.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <iterator>

#include "audio/sound_library.h"
#include "base/older_windows/quiet_library_load.h"

namespace {

// The number in a call's decorated name on 32-bit Windows: the bytes of arguments it
// pops, one 32-bit slot for each (all are integers, chars or pointers). The same
// number is tried on 64-bit Windows, whose DLLs normally export plain names.
template <typename T>
struct StdcallBytes;
template <typename R, typename... Arguments>
struct StdcallBytes<R(FSOUND_API*)(Arguments...)> {
    static_assert(((sizeof(Arguments) <= 8) && ...));
    static constexpr int value = static_cast<int>(4 * sizeof...(Arguments));
};

struct BoundCalls {
    decltype(&FSOUND_Init) init;
    decltype(&FSOUND_Close) close;
    decltype(&FSOUND_GetMixer) getMixer;
    decltype(&FMUSIC_LoadSongEx) loadSongEx;
    decltype(&FMUSIC_PlaySong) playSong;
    decltype(&FMUSIC_FreeSong) freeSong;
    decltype(&FSOUND_DSP_Create) dspCreate;
    decltype(&FSOUND_DSP_SetActive) dspSetActive;
};

// Written on the main thread before the library's FSOUND_Init starts its mixer
// thread, and not again while that thread runs; the DLL stays loaded to the end.
BoundCalls bound{};
bool bindingTried = false;

// The names a call may be exported under, plain first.
int exportNames(const char* call, int argumentBytes, char names[3][64])
{
    std::snprintf(names[0], 64, "%s", call);
    std::snprintf(names[1], 64, "%s@%d", call, argumentBytes);
    std::snprintf(names[2], 64, "_%s@%d", call, argumentBytes);
    return 3;
}

template <typename Function>
bool lookUp(HMODULE library, const char* call, Function& function)
{
    char names[3][64];
    const int count = exportNames(call, StdcallBytes<Function>::value, names);
    for (int i = 0; i < count; ++i) {
        if (FARPROC address = GetProcAddress(library, names[i])) {
            function = reinterpret_cast<Function>(reinterpret_cast<void*>(address));
            return true;
        }
    }
    return false;
}

bool lookUpAll(HMODULE library, BoundCalls& calls)
{
    return lookUp(library, "FSOUND_Init", calls.init) && lookUp(library, "FSOUND_Close", calls.close) &&
           lookUp(library, "FSOUND_GetMixer", calls.getMixer) &&
           lookUp(library, "FMUSIC_LoadSongEx", calls.loadSongEx) &&
           lookUp(library, "FMUSIC_PlaySong", calls.playSong) && lookUp(library, "FMUSIC_FreeSong", calls.freeSong) &&
           lookUp(library, "FSOUND_DSP_Create", calls.dspCreate) &&
           lookUp(library, "FSOUND_DSP_SetActive", calls.dspSetActive);
}

// fmod.dll in the folder of the running program, never one found elsewhere on the
// search path (the current directory among them). In wide characters: a folder name
// outside the ANSI code page (a user name in Cyrillic, say) comes back from the ANSI
// call with '?' in it, a path that names nothing. False when the path does not fit.
bool pathNextToProgram(wchar_t (&path)[MAX_PATH])
{
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    wchar_t* folderEnd = std::wcsrchr(path, L'\\');
    if (wchar_t* slash = std::wcsrchr(path, L'/'); slash != nullptr && slash > folderEnd) folderEnd = slash;
    const size_t folderLength = folderEnd != nullptr ? static_cast<size_t>(folderEnd - path + 1) : 0;
    static constexpr wchar_t dllName[] = L"fmod.dll";
    if (folderLength + std::size(dllName) > MAX_PATH) return false;
    std::wmemcpy(path + folderLength, dllName, std::size(dllName));
    return true;
}

// Binds the library at `path`; false, with nothing bound, when it cannot be loaded
// or lacks a call.
bool bindSoundLibrary(const wchar_t* path)
{
    // No system box about a DLL that is missing or broken: the intro runs silent.
    HMODULE library = loadLibraryQuietly(path, systemSetThreadErrorMode());
    if (library == nullptr) return false;
    BoundCalls calls{};
    if (!lookUpAll(library, calls)) {
        FreeLibrary(library);
        return false;
    }
    bound = calls;
    return true;
}

void bindOnFirstUse()
{
    if (bindingTried) return;
    bindingTried = true;
    wchar_t path[MAX_PATH];
    if (pathNextToProgram(path)) bindSoundLibrary(path);
}

}  // namespace

extern "C" {

signed char FSOUND_API FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned int flags)
{
    bindOnFirstUse();
    return bound.init != nullptr ? bound.init(mixRate, maxSoftwareChannels, flags) : 0;
}

void FSOUND_API FSOUND_Close()
{
    if (bound.close != nullptr) bound.close();
}

signed char FSOUND_API FSOUND_GetMixer()
{
    return bound.getMixer != nullptr ? bound.getMixer() : 0;
}

FMUSIC_MODULE* FSOUND_API FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode,
                                            const int* sampleList, int sampleListCount)
{
    if (bound.loadSongEx == nullptr) return nullptr;
    return bound.loadSongEx(nameOrData, offset, length, mode, sampleList, sampleListCount);
}

signed char FSOUND_API FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    return bound.playSong != nullptr ? bound.playSong(module) : 0;
}

signed char FSOUND_API FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    return bound.freeSong != nullptr ? bound.freeSong(module) : 0;
}

FSOUND_DSPUNIT* FSOUND_API FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int priority, void* userValue)
{
    return bound.dspCreate != nullptr ? bound.dspCreate(callback, priority, userValue) : nullptr;
}

signed char FSOUND_API FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active)
{
    return bound.dspSetActive != nullptr ? bound.dspSetActive(unit, active) : 0;
}

}  // extern "C"
