// Measures the live loop on the build's back end without sound: frames per second,
// CPU time per frame for drawing, conversion and presentation, the process's share
// of one CPU, and resident memory.
// Usage: intro-loop-figures [FRAMES]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/build_assets.h"
#include "app/timeline.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "render/pixel_conversion.h"
#include "bench/loop_figures/process_figures.h"

// Runs up to FRAMES frames, 2000 by default, through a real window while timing each stage; when
// the window or the assets cannot be made, it closes the display and returns 1.
int main(int argc, char** argv)
{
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
    // Static storage keeps the frame off the stack, whatever its size.
    static FrameBuffer frame;
    // CPU time of this thread and wall time, per stage.
    enum Stage { drawing, locking, conversion, unlocking, presentation, stageCount };
    static constexpr const char* stageNames[stageCount] = {"drawing", "lock", "conversion", "unlock", "presentation"};
    double cpu[stageCount] = {};
    double wall[stageCount] = {};
    double lastCpu = 0;
    double lastWall = 0;
    // Each mark adds the CPU and wall time since the previous mark to the given stage;
    // mark(stageCount) only moves the reference point, so message handling before it is charged to
    // no stage.
    auto mark = [&](Stage stage) {
        const double nowCpu = threadCpuSeconds();
        const double nowWall = wallSeconds();
        if (stage != stageCount) {
            cpu[stage] += nowCpu - lastCpu;
            wall[stage] += nowWall - lastWall;
        }
        lastCpu = nowCpu;
        lastWall = nowWall;
    };
    const double start = wallSeconds();
    const double processStart = processCpuSeconds();
    for (int i = 0; i < frames && quitRequested == 0; ++i) {
        display.processOneMessage();
        // Walks the opening and on into the main part at 20 ms a frame.
        mark(stageCount);
        // Frame 100, for example, draws the moment 2000 ms in.
        composeFrame(frame, i * 20);
        mark(drawing);
        SurfaceLock lock;
        // A frame whose back surface cannot be locked is skipped after drawing: its drawing time
        // counts, but nothing reaches the screen, and the time until the next mark(stageCount)
        // goes to no stage.
        if (!lockSurface(display.backSurface, lock)) continue;
        mark(locking);
        convertFrame(frame, lock.pixels, lock.width, lock.height, lock.pitch, display.bitsPerPixel);
        mark(conversion);
        unlockSurface(display.backSurface);
        mark(unlocking);
        // Presentation copies the back surface's client rectangle onto the screen rectangle of the
        // primary surface.
        bltSurface(display.primarySurface, clientScreenRect, display.backSurface, clientRect);
        mark(presentation);
    }
    const double elapsed = wallSeconds() - start;
    const double processCpu = processCpuSeconds() - processStart;
    std::printf("depth %d: %d frames in %.2f s = %.0f frames/s\n", display.bitsPerPixel, frames, elapsed,
                frames / elapsed);
    // Prints a CPU row and then a wall row, picking the array by the first letter; 2 s of drawing
    // over 2000 frames prints "drawing 1.000 ms".
    for (const char* what : {"CPU", "wall"}) {
        const double* times = what[0] == 'C' ? cpu : wall;
        std::printf("%s per frame:", what);
        for (int stage = 0; stage < stageCount; ++stage) {
            std::printf(" %s %.3f ms", stageNames[stage], times[stage] * 1e3 / frames);
        }
        std::printf("\n");
    }
    // Process CPU time over elapsed wall time, so a busy second thread can push it past 100%: 3 s
    // of CPU in 2 s prints 150%.
    std::printf("CPU share: %.0f%% of one CPU\n", 100.0 * processCpu / elapsed);
    // Either figure is -1 when the platform cannot report it.
    std::printf("resident memory: %ld kB now, %ld kB at most\n", residentKilobytes(), peakResidentKilobytes());
    display.destroyDisplay();
    return 0;
}
