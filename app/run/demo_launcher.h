#pragma once

#include <cstdint>

// Starts the Java demo proper (`java demoplayer` in the current directory), warning
// first when no java can be found. Returns the start's result, above 32 when the demo
// was started, or else the error box's result: 1 after OK, 0 when no box appeared.
int32_t launchDemo();

extern const char* const javaWarningText;
extern const char* const javaErrorText;
