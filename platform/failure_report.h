#pragma once

// Tells the user why the intro cannot run, in one line: on standard error where
// there is a console (Linux), in an error box on Windows, whose GUI programs have none.
void reportFailure(const char* text);
