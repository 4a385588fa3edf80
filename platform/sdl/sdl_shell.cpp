#include <SDL.h>
#include <spawn.h>

#include <cstdio>

#include "platform/posix/program_search.h"
#include "platform/shell.h"

extern char** environ;

namespace {

// Windows' answers: above 32 for success, 2 for "file not found".
inline constexpr int32_t shellStarted = 33;
inline constexpr int32_t shellFileNotFound = 2;

}  // namespace

// The directory is where Windows would also look; here the program is looked up
// where starting it by name will look.
int32_t findExecutable(const char* file, const char*)
{
    return findProgram(file).empty() ? shellFileNotFound : shellStarted;
}

int32_t shellExecute(const char* file, const char* parameters)
{
    // No shell: the program is found on PATH and given its one argument as it is.
    char* argv[] = {const_cast<char*>(file), const_cast<char*>(parameters), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, file, nullptr, nullptr, argv, environ) != 0) return shellFileNotFound;
    return shellStarted;
}

int32_t messageBox(const char* text, const char* caption, uint32_t type)
{
    // Also on standard error, for a user without a display or a box that cannot be shown.
    std::fprintf(stderr, "%s\n%s\n", caption, text);
    std::fflush(stderr);
    const Uint32 flags = type == messageBoxIconError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    return SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) == 0 ? 1 : 0;
}
