// libopenmpt's failed asserts report through msvcrt's _wassert, which msvcrt.dll has
// only from Vista on, and an import the system lacks stops the DLL from loading. Its
// import slot is defined here instead: msvcrt's own _wassert where there is one,
// otherwise the same report through _assert, which every msvcrt.dll has.

#include <windows.h>

#include <assert.h>

#include <atomic>

#include "base/older_windows/system_call.h"

namespace {

using WideAssertCall = void(__cdecl*)(const wchar_t* message, const wchar_t* file, unsigned line);

template <size_t size>
void narrow(const wchar_t* text, char (&out)[size])
{
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, out, static_cast<int>(size), nullptr, nullptr) == 0) out[0] = '\0';
}

void __cdecl assertThroughNarrowCall(const wchar_t* message, const wchar_t* file, unsigned line)
{
    char narrowMessage[512];
    char narrowFile[MAX_PATH];
    narrow(message, narrowMessage);
    narrow(file, narrowFile);
    _assert(narrowMessage, narrowFile, line);
}

// Looked up on first use; two threads that race here find the same function.
std::atomic<WideAssertCall> resolved{nullptr};

void __cdecl wideAssert(const wchar_t* message, const wchar_t* file, unsigned line)
{
    WideAssertCall call = resolved.load(std::memory_order_acquire);
    if (call == nullptr) {
        call = systemCallOr(L"msvcrt.dll", "_wassert", &assertThroughNarrowCall);
        resolved.store(call, std::memory_order_release);
    }
    call(message, file, line);
}

}  // namespace

// The slot's name as the import library spells it (with the cdecl underscore on
// 32-bit x86).
#if defined(_WIN64)
#define WIDE_ASSERT_SLOT "__imp__wassert"
#else
#define WIDE_ASSERT_SLOT "__imp___wassert"
#endif
extern "C" {
extern WideAssertCall const importedWideAssert __asm__(WIDE_ASSERT_SLOT);
WideAssertCall const importedWideAssert = wideAssert;
}
