#pragma once

#include <windows.h>

// The function `name` of the loaded system DLL `module`, or `fallback` where that
// Windows has no such function.
template <typename Call>
Call systemCallOr(const wchar_t* module, const char* name, Call fallback)
{
    if (HMODULE loaded = GetModuleHandleW(module)) {
        if (FARPROC call = GetProcAddress(loaded, name)) return reinterpret_cast<Call>(reinterpret_cast<void*>(call));
    }
    return fallback;
}
