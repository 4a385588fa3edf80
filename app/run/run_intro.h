#pragma once

// The intro from start to end: window, pictures, font, pages, music, then one frame
// per pass until Esc or closing, shut-down, and the demo launcher, whose result is
// returned as the exit code. It has the Windows GUI entry's four arguments on every
// platform; only the command line is used: the options after the program's name
// (app/intro_options.h), null or empty for none.
int runIntro(void* instance, void* previousInstance, char* commandLine, int showCommand);
