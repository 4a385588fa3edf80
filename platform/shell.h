#pragma once

#include <cstdint>

// The shell and message box calls the demo launcher makes, with the meaning Windows
// gives their results: above 32 is success.

inline constexpr uint32_t messageBoxIconError = 0x10;
inline constexpr uint32_t messageBoxIconWarning = 0x30;

// Looks for `file` as a program; above 32 when found.
int32_t findExecutable(const char* file, const char* directory);

// Starts `file` with `parameters` in the current directory, hidden and not waited
// for; above 32 when it was started.
int32_t shellExecute(const char* file, const char* parameters);

// A box with one OK button and no owner; 1 after OK, 0 when no box could be shown.
int32_t messageBox(const char* text, const char* caption, uint32_t type);
