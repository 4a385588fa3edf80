#include <windows.h>

#include "platform/display.h"
#include "platform/failure_report.h"

void reportFailure(const char* text)
{
    MessageBoxA(nullptr, text, windowTitle, MB_OK | MB_ICONERROR);
}
