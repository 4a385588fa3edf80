#pragma once

#include <windows.h>

#include <cstdint>

// What a test asks of DirectDraw, read once from INTRO_DDRAW_FAULTS: rules separated by
// commas.
//   CALL#N=CODE  the Nth call of CALL (counted from 1; * for every call) returns CODE
//                without reaching DirectDraw, e.g. CreateSurface#2=DDERR_OUTOFVIDEOMEMORY
//   lose@T+D     at the first Lock from T ms after DirectDrawCreateEx on, every surface
//                is lost, as when another program takes the screen; the display mode
//                is back D ms later (0: at once, a loss of one frame)
//   lose@signal+D  the same, when the file INTRO_DDRAW_SIGNAL names appears (a test
//                makes it once the intro's picture shows, as a user presses Alt-Tab)
// What happened goes, one line each, to the file INTRO_DDRAW_LOG names, if any.

// The result a rule gives this call of `call`; false when DirectDraw is to answer.
bool injectedResult(const char* call, HRESULT& result);

// The loss, by the clock: starts it once its time has come (true at that call, so the
// caller can mark what it holds as lost), and says whether the mode is back.
bool lossBeginsNow();
bool lossUnderWay();
bool displayModeBack();

void logLine(const char* format, ...);
const char* resultName(HRESULT result);
