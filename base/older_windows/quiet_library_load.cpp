#include "base/older_windows/quiet_library_load.h"

#include "base/older_windows/system_call.h"

namespace {

constexpr UINT quiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

}  // namespace

SetThreadErrorModeCall systemSetThreadErrorMode()
{
    return systemCallOr<SetThreadErrorModeCall>(L"kernel32.dll", "SetThreadErrorMode", nullptr);
}

HMODULE loadLibraryQuietly(const wchar_t* path, SetThreadErrorModeCall setThreadErrorMode)
{
    if (setThreadErrorMode != nullptr) {
        DWORD previousMode = 0;
        setThreadErrorMode(quiet, &previousMode);
        HMODULE library = LoadLibraryW(path);
        setThreadErrorMode(previousMode, nullptr);
        return library;
    }
    // For the moment of the load the whole process is quiet; the intro loads its
    // sound library before it starts any thread of its own.
    const UINT previousMode = SetErrorMode(quiet);
    HMODULE library = LoadLibraryW(path);
    SetErrorMode(previousMode);
    return library;
}
