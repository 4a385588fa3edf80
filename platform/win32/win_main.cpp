// The intro's Windows entry: a GUI program, so no console window opens.

#include <windows.h>

#include "app/run_intro.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
    return runIntro(instance, previousInstance, commandLine, showCommand);
}
