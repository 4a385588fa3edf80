/*
 * Writes the failure as one prefixed line on standard error, flushed at once.
 */
#include <cstdio>

#include "platform/failure_report.h"

void reportFailure(const char* text)
{
    std::fprintf(stderr, "intro: %s\n", text);
    std::fflush(stderr);
}
