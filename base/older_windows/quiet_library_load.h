#pragma once

#include <windows.h>

// SetThreadErrorMode, which Windows has from Windows 7 on.
using SetThreadErrorModeCall = BOOL(WINAPI*)(DWORD mode, DWORD* previousMode);

// The system's SetThreadErrorMode, or null where it has none.
SetThreadErrorModeCall systemSetThreadErrorMode();

// LoadLibraryW without the system's box about a DLL that is missing or broken: the
// thread's error mode is set around the load where `setThreadErrorMode` is given,
// the process's (all that XP has) otherwise. Either is put back as it was.
HMODULE loadLibraryQuietly(const wchar_t* path, SetThreadErrorModeCall setThreadErrorMode);
