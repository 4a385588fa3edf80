#include <windows.h>

#include "platform/display.h"
#include "platform/failure_report.h"

// Told after the intro's window is gone, whose going may have handed the foreground to
// another program: the box asks for the foreground and stays above every window.
void reportFailure(const char* text)
{
    MessageBoxA(nullptr, text, windowTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}
