#pragma once

// The intro from start to end: window, pictures, font, pages, music, then one frame
// per pass until Esc or closing, shut-down, and the demo launcher, whose result is
// returned as the exit code. Shaped after the Windows GUI entry; only the command line
// is used (its options: app/intro_options.h; none gives the intro as it always was).
int runIntro(void* instance, void* previousInstance, char* commandLine, int showCommand);
