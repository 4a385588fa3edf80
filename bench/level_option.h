#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/simd_level.h"

// The levels a benchmark program measures: every level this machine runs, or only the
// one named by --level NAME, which is taken out of the arguments before Google
// Benchmark reads them. A bad name ends the program with 2.
inline std::vector<SimdLevel> takeLevelOption(int& argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--level") != 0) {
            continue;
        }
        if (const char* why = useSimdLevelNamed(argv[i + 1])) {
            std::fprintf(stderr, "%s: --level %s: %s\n", argv[0], argv[i + 1], why);
            std::exit(2);
        }
        for (int j = i; j + 2 <= argc; ++j) {
            argv[j] = argv[j + 2];
        }
        argc -= 2;
        return {activeSimdLevel()};
    }
    return runnableSimdLevels();
}
