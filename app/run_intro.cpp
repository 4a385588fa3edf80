#include "app/run_intro.h"

#include <cstdio>
#include <new>

#include "app/build_assets.h"
#include "app/demo_launcher.h"
#include "app/intro_options.h"
#include "app/noise_switch.h"
#include "app/timeline.h"
#include "audio/frame_clock.h"
#include "audio/music.h"
#include "platform/display.h"
#include "platform/failure_report.h"
#include "render/bitmap_font.h"
#include "render/frame_buffer.h"

namespace {

// The clock's low 32 bits since the start, in 10-microsecond units, as milliseconds.
int32_t millisecondsSince(uint32_t startTime)
{
    const uint32_t now = static_cast<uint32_t>(readClock());
    return static_cast<int32_t>((now - startTime) / 100u);
}

// What the run has set up so far; shutDown releases it in the intro's order (sound,
// window and presenter, frame buffer, font) on every way out.
struct Resources {
    bool soundOpen = false;
    FMUSIC_MODULE* module = nullptr;
    FrameBuffer* frame = nullptr;
};

void shutDown(Display& display, const Resources& resources)
{
    if (resources.soundOpen) closeSound(resources.module);
    display.destroyDisplay();
    delete resources.frame;
    freeFont(font);
    font = nullptr;
}

// Why the intro cannot run is told after the shut-down: the window, topmost or holding
// the screen, would otherwise hide the box, and the intro would look hung.
int endWithFailure(Display& display, const Resources& resources, const char* why)
{
    shutDown(display, resources);
    reportFailure(why);
    return 1;
}

}  // namespace

int runIntro(void*, void*, char* commandLine, int)
{
    // Help, version and refused options end here, before any window.
    const CommandLineVerdict verdict = readIntroCommandLine(commandLine);
    if (!verdict.run) {
        std::fputs(verdict.text.c_str(), verdict.exitCode == 0 ? stdout : stderr);
        return verdict.exitCode;
    }
    Display display;
    Resources resources;
    doubleSize = verdict.options.scale == 2 ? 1 : 0;
    pixelScale = verdict.options.scale;
    fullscreen = verdict.options.fullscreen ? 1 : 0;
    topmost = 1;
    if (display.createDisplay(nullptr) == 0) {
        char why[400];
        std::snprintf(why, sizeof(why), "cannot open a window (no display?): %s", lastPlatformError());
        return endWithFailure(display, resources, why);
    }
    if (const char* why = buildAssets()) return endWithFailure(display, resources, why);
    resources.module = openSound();
    resources.soundOpen = true;
    resources.frame = new (std::nothrow) FrameBuffer;
    if (resources.frame == nullptr) {
        char why[80];
        std::snprintf(why, sizeof(why), "out of memory for the frame buffer (%zu bytes)", sizeof(FrameBuffer));
        return endWithFailure(display, resources, why);
    }
    FrameBuffer& frame = *resources.frame;
    startMusic(resources.module);
    const uint32_t startTime = static_cast<uint32_t>(readClock());

    // Tested before the first pass and after each presented frame, never mid-pass.
    while (quitRequested == 0) {
        display.processOneMessage();
        const int32_t elapsedMs = millisecondsSince(startTime);
        composeFrame(frame, elapsedMs);
        switchNoiseUnit(elapsedMs);
        display.presentFrame(frame);
    }

    shutDown(display, resources);
    // The window is gone, so the launcher's boxes have no owner.
    return launchDemo();
}
