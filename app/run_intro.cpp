#include "app/run_intro.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/build_assets.h"
#include "app/demo_launcher.h"
#include "app/timeline.h"
#include "assets/bitmap_font.h"
#include "audio/frame_clock.h"
#include "audio/music.h"
#include "platform/display.h"
#include "render/frame_buffer.h"

namespace {

// The clock's low 32 bits since the start, in 10-microsecond units, as milliseconds.
int32_t millisecondsSince(uint32_t startTime) {
    const uint32_t now = static_cast<uint32_t>(readClock());
    return static_cast<int32_t>((now - startTime) / 100u);
}

}  // namespace

int runIntro(void*, void*, char*, int) {
    Display display;
    doubleSize = 0;
    fullscreen = 0;
    topmost = 1;
    if (display.createDisplay(nullptr) == 0) {
        std::fprintf(stderr, "intro: cannot open a window (no display?): %s\n", lastPlatformError());
        display.destroyDisplay();
        return 1;
    }
    if (const char* why = buildAssets()) {
        std::fprintf(stderr, "intro: %s\n", why);
        display.destroyDisplay();
        freeFont(font);
        font = nullptr;
        return 1;
    }
    FMUSIC_MODULE* module = openSound();
    FrameBuffer* frame = new (std::nothrow) FrameBuffer;
    if (frame == nullptr) {
        std::fprintf(stderr, "intro: out of memory for the frame buffer (%zu bytes)\n", sizeof(FrameBuffer));
        closeSound(module);
        display.destroyDisplay();
        freeFont(font);
        font = nullptr;
        return 1;
    }
    startMusic(module);
    const uint32_t startTime = static_cast<uint32_t>(readClock());

    // Tested before the first pass and after each presented frame, never mid-pass.
    while (quitRequested == 0) {
        display.processOneMessage();
        const int32_t elapsedMs = millisecondsSince(startTime);
        std::memset(frame->pixels, 0, sizeof(frame->pixels));
        composeFrame(*frame, elapsedMs);
        display.presentFrame(*frame);
    }

    closeSound(module);
    display.destroyDisplay();
    delete frame;
    freeFont(font);
    font = nullptr;
    // The window is gone, so the launcher's boxes have no owner.
    return launchDemo();
}
