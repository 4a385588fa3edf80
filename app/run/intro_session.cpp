/*
 * Splits the run into startIntro, runOnePass and shutDownIntro, which share one IntroSession. The
 * start sets the display globals from the options, then opens the window, assets, sound and frame
 * buffer in that order and records the start time. Each pass handles a message, reads the clock,
 * composes, switches the noise unit and presents. The shut-down releases what the session's flags
 * and pointers show was made.
 */
#include "app/run/intro_session.h"

#include <cstdio>
#include <new>

#include "app/build_assets.h"
#include "app/noise_switch.h"
#include "app/softened_timeline.h"
#include "app/timeline.h"
#include "audio/frame_clock.h"
#include "audio/music.h"
#include "render/bitmap_font.h"

namespace {

// The clock's low 32 bits since the start, in 10-microsecond units, as milliseconds.
int32_t millisecondsSince(uint32_t startTime)
{
    const uint32_t now = static_cast<uint32_t>(readClock());
    // Unsigned subtraction survives the 32-bit wrap: a start of 0xFFFFFF00 and a now of 0x00000100
    // give 512 units, which is 5 ms.
    return static_cast<int32_t>((now - startTime) / 100u);
}

}  // namespace

const char* startIntro(IntroSession& session, const IntroOptions& options, int32_t startMs)
{
    // Static, so the returned message outlives the call until the next failed start.
    static char why[400];
    doubleSize = options.scale == 2 ? 1 : 0;
    pixelScale = options.scale;
    followScreenScale = options.sizeChosen ? 0 : 1;
    fullscreen = options.fullscreen ? 1 : 0;
    topmost = 1;
    // Only ever turned on here: a session that is already softened stays so whatever the options
    // say.
    session.softened = session.softened || options.softened;
    if (session.display.createDisplay(nullptr) == 0) {
        std::snprintf(why, sizeof(why), "cannot open a window (no display?): %s", lastPlatformError());
        return why;
    }
    if (const char* failure = buildAssets()) return failure;
    session.module = openSound();
    session.soundOpen = true;
    session.frame = new (std::nothrow) FrameBuffer;
    if (session.frame == nullptr) {
        std::snprintf(why, sizeof(why), "out of memory for the frame buffer (%zu bytes)", sizeof(FrameBuffer));
        return why;
    }
    startMusic(session.module);
    // A later start moves the start time back: the formula for elapsedMs stays the same.
    session.startTime = static_cast<uint32_t>(readClock()) - static_cast<uint32_t>(startMs) * 100u;
    return nullptr;
}

int32_t runOnePass(IntroSession& session)
{
    session.display.processOneMessage();
    const int32_t elapsedMs = millisecondsSince(session.startTime);
    // The softened composer replaces the plain one for the whole run.
    if (session.softened) {
        composeSoftenedFrame(*session.frame, elapsedMs);
    } else {
        composeFrame(*session.frame, elapsedMs);
    }
    switchNoiseUnit(elapsedMs);
    session.display.presentFrame(*session.frame);
    return elapsedMs;
}

void shutDownIntro(IntroSession& session)
{
    // soundOpen and frame are cleared, so a repeated call neither closes the sound nor deletes the
    // frame again.
    if (session.soundOpen) closeSound(session.module);
    session.soundOpen = false;
    session.display.destroyDisplay();
    delete session.frame;
    session.frame = nullptr;
    freeFont(font);
    font = nullptr;
}
