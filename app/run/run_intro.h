#pragma once

// The intro from start to end: window, pictures, font, pages, music, then one frame
// per pass until Esc or closing, shut-down, and the demo launcher, whose result is
// returned as the exit code. `commandLine` holds the options after the program's name
// (app/intro_options.h), null or empty for none.
int runIntro(const char* commandLine);
