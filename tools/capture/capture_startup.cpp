#include "tools/capture/capture_startup.h"

#include "app/build_assets.h"

const char* loadIntroAssets()
{
    // The font is built once and kept: tests and benchmarks call this repeatedly.
    static bool loaded = false;
    if (loaded) {
        return nullptr;
    }
    if (const char* why = buildAssets()) {
        return why;
    }
    loaded = true;
    return nullptr;
}
