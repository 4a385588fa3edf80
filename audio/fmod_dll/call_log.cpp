#include "audio/fmod_dll/call_log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* openLog()
{
    const char* path = std::getenv("INTRO_FMOD_CALL_LOG");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "fmod.dll: cannot write the call log to %s\n", path);
    }
    return file;
}

std::FILE* logFile()
{
    // Opened at the first call; left to the C runtime to close at exit.
    static std::FILE* const file = openLog();
    return file;
}

// Milliseconds since the first call: shows when each call came, e.g. the noise
// switches only once the opening is over.
long long millisecondsSinceFirstCall()
{
    static const auto first = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - first).count();
}

}  // namespace

void logCall(const char* format, ...)
{
    std::FILE* file = logFile();
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "%8lld ms  ", millisecondsSinceFirstCall());
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputc('\n', file);
}

void flushCallLog()
{
    if (std::FILE* file = logFile()) {
        std::fflush(file);
    }
}
