// The demo launcher's shell and message box calls on Windows.

#include <windows.h>
#include <shellapi.h>

#include "platform/shell.h"

int32_t findExecutable(const char* file, const char* directory)
{
    char found[MAX_PATH] = "";
    // Above 32 when a program is associated with the file; the path found is not kept.
    return static_cast<int32_t>(reinterpret_cast<INT_PTR>(FindExecutableA(file, directory, found)));
}

int32_t shellExecute(const char* file, const char* parameters)
{
    // Opens the file with its default verb, hidden; values of 32 or less are errors.
    return static_cast<int32_t>(
        reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, file, parameters, nullptr, SW_HIDE)));
}

int32_t messageBox(const char* text, const char* caption, uint32_t type)
{
    // MB_OK is zero, so type alone chooses the buttons and icon.
    return MessageBoxA(nullptr, text, caption, type | MB_OK);
}
