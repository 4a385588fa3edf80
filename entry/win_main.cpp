// The intro's Windows entry: a GUI program, so no console window opens.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "app/run/run_intro.h"

namespace {

// A GUI program's standard output goes nowhere when it was started from a console. What
// the options print (usage, version, a refused option) is sent to the console of the
// program that started the intro, unless the output was redirected already. Without
// options nothing is printed, and nothing is done here.
void printToTheStartersConsole(const char* commandLine)
{
    if (commandLine == nullptr || commandLine[0] == '\0') return;
    const bool outputReady = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
    const bool errorReady = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if ((outputReady && errorReady) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outputReady) std::freopen("CONOUT$", "w", stdout);
    if (!errorReady) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    printToTheStartersConsole(commandLine);
    // The manifest asks for version 6 of the common controls, which draws the boxes as
    // the system's own; on XP that takes the library loaded before the first box.
    InitCommonControls();
    return runIntro(instance, previousInstance, commandLine, showCommand);
}
