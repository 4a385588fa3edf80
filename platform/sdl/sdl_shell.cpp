#include <SDL.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/shell.h"

extern char** environ;

namespace {

// Windows' answers: above 32 for success, 2 for "file not found".
inline constexpr int32_t shellStarted = 33;
inline constexpr int32_t shellFileNotFound = 2;

bool isExecutableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Where starting a program by name looks: PATH, or without it the system's default
// path, as posix_spawnp falls back to.
std::string searchPath() {
    if (const char* path = std::getenv("PATH")) return path;
    const size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0) return "/bin:/usr/bin";
    std::string path(size, '\0');
    confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);  // the terminating zero
    return path;
}

}  // namespace

// The directory is where Windows would also look; here the program is looked up on
// PATH only, as starting it by name will.
int32_t findExecutable(const char* file, const char*) {
    const std::string path = searchPath();
    for (const char* start = path.c_str();;) {
        const char* end = std::strchr(start, ':');
        const size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
        // An empty entry means the current directory.
        const std::string candidate = (length == 0 ? std::string(".") : std::string(start, length)) + "/" + file;
        if (isExecutableFile(candidate)) return shellStarted;
        if (end == nullptr) return shellFileNotFound;
        start = end + 1;
    }
}

int32_t shellExecute(const char* file, const char* parameters) {
    // No shell: the program is found on PATH and given its one argument as it is.
    char* argv[] = {const_cast<char*>(file), const_cast<char*>(parameters), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, file, nullptr, nullptr, argv, environ) != 0) return shellFileNotFound;
    return shellStarted;
}

int32_t messageBox(const char* text, const char* caption, uint32_t type) {
    // Also on standard error, for a user without a display or a box that cannot be shown.
    std::fprintf(stderr, "%s\n%s\n", caption, text);
    std::fflush(stderr);
    const Uint32 flags = type == messageBoxIconError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    return SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) == 0 ? 1 : 0;
}
