// Measures the live loop on the SDL back end without sound: frames per second and
// CPU time per frame for drawing, conversion and presentation, and resident memory.
// Usage: intro-loop-figures [FRAMES]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/build_assets.h"
#include "app/timeline.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "render/pixel_conversion.h"

namespace {

// Counts CPU time of the calling thread only, so waits on the display are not counted in the
// per-stage figures.
double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Monotonic, so the frames-per-second figure is unaffected by changes to the system clock.
double wallSeconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Scans /proc/self/status for the line beginning with field and reads the number after the label;
// atol stops at the trailing unit. Returns -1 when the file cannot be opened or no line matches.
long residentKilobytes(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long value = -1;
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::strncmp(line, field, std::strlen(field)) == 0) value = std::atol(line + std::strlen(field));
    }
    std::fclose(status);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    // With no argument the run is 2000 frames.
    const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    topmost = 1;
    Display display;
    if (display.createDisplay(nullptr) == 0) {
        std::fprintf(stderr, "intro-loop-figures: cannot open a window: %s\n", lastPlatformError());
        display.destroyDisplay();
        return 1;
    }
    if (const char* why = buildAssets()) {
        std::fprintf(stderr, "intro-loop-figures: %s\n", why);
        display.destroyDisplay();
        return 1;
    }
    static FrameBuffer frame;
    double drawing = 0, conversion = 0, presentation = 0;
    const double start = wallSeconds();
    for (int i = 0; i < frames && quitRequested == 0; ++i) {
        // One message per frame keeps the window serviced, and a close request can end the loop
        // early.
        display.processOneMessage();
        // Walks the opening and on into the main part at 20 ms a frame.
        const double t0 = cpuSeconds();
        // Timeline time is i * 20 ms, so 2000 frames cover 40 s of the show.
        composeFrame(frame, i * 20);
        const double t1 = cpuSeconds();
        SurfaceLock lock;
        // A frame whose back surface cannot be locked is skipped and adds nothing to the three
        // totals.
        if (!lockSurface(display.backSurface, lock)) continue;
        convertFrame(frame, lock.pixels, lock.width, lock.height, lock.pitch, display.bitsPerPixel);
        unlockSurface(display.backSurface);
        const double t2 = cpuSeconds();
        bltSurface(display.primarySurface, clientScreenRect, display.backSurface, clientRect);
        const double t3 = cpuSeconds();
        drawing += t1 - t0;
        conversion += t2 - t1;
        presentation += t3 - t2;
    }
    const double elapsed = wallSeconds() - start;
    // Frames per second come from wall time, so they also include message handling and any skipped
    // frames.
    std::printf("depth %d: %d frames in %.2f s = %.0f frames/s\n", display.bitsPerPixel, frames, elapsed,
                frames / elapsed);
    std::printf("CPU per frame: drawing %.3f ms, conversion %.3f ms, presentation %.3f ms\n",
                drawing * 1e3 / frames, conversion * 1e3 / frames, presentation * 1e3 / frames);
    std::printf("resident memory: %ld kB now, %ld kB at most\n", residentKilobytes("VmRSS:"),
                residentKilobytes("VmHWM:"));
    display.destroyDisplay();
    return 0;
}
