// A page cannot start programs: the demo launcher finds no java here. The page's
// entry shows its end screen instead of calling the launcher; these keep the seam whole.
#include <cstdio>

#include "platform/failure_report.h"
#include "platform/shell.h"

namespace {

inline constexpr int32_t shellFileNotFound = 2;

}  // namespace

int32_t findExecutable(const char*, const char*)
{
    return shellFileNotFound;
}

int32_t shellExecute(const char*, const char*)
{
    return shellFileNotFound;
}

int32_t messageBox(const char* text, const char* caption, uint32_t)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return 1;
}

void reportFailure(const char* text)
{
    // The page's console; the entry also puts the line on the page.
    std::fprintf(stderr, "intro: %s\n", text);
}
