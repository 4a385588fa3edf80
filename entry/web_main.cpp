// The page's entry. A page must hand control back to the browser between frames, so
// the run's loop becomes one pass per animation frame; every picture is still the
// function of elapsedMs it is on the desktop. The page (platform/web/page.js) reads
// its options from the address and calls these.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/build_assets.h"
#include "app/run/intro_session.h"
#include "app/softened_timeline.h"
#include "app/timeline.h"
#include "base/random.h"
#include "platform/display.h"
#include "platform/web/web_canvas.h"
#include "render/bitmap_font.h"

namespace {

IntroSession session;
bool running = false;
// The start screen's picture: the logo with "presents" at rest, before the blur.
inline constexpr int32_t posterMs = 6000;

EM_JS(void, pageSays, (const char* line), { Module.pageSays(UTF8ToString(line)); });
EM_JS(void, pageEnded, (), { Module.pageEnded(); });

void endRun()
{
    running = false;
    shutDownIntro(session);
    pageEnded();
}

// The quit request is tested after each presented frame, as in the desktop loop.
EM_BOOL onAnimationFrame(double, void*)
{
    setCanvasMilliseconds(runOnePass(session));
    if (quitRequested != 0) {
        endRun();
        return EM_FALSE;
    }
    return EM_TRUE;
}

// Outside a run: the assets a shut-down left (or none yet, then built here).
bool showFrameAt(int32_t elapsedMs, bool softened)
{
    if (font == nullptr) {
        if (const char* why = buildAssets()) {
            pageSays(why);
            return false;
        }
    }
    static FrameBuffer frame;
    randomState() = 1;
    if (softened) {
        composeSoftenedFrame(frame, elapsedMs);
    } else {
        composeFrame(frame, elapsedMs);
    }
    showFrameOnCanvas(frame);
    return true;
}

}  // namespace

extern "C" {

// Starts the intro at startMs (0: from the start), softened or not. The page has
// opened its sound, or failed to, before: the music starts here, and the clock right
// after it. Called again after an end, it plays again as a fresh page would: no quit
// request left over, the static's generator from its first value.
EMSCRIPTEN_KEEPALIVE int webStartIntro(int startMs, int softened)
{
    if (running) return 1;
    quitRequested = 0;
    randomState() = 1;
    // The start builds the assets anew; a still shown before it built the font once.
    freeFont(font);
    font = nullptr;
    session.softened = softened != 0;
    IntroOptions options;  // the page scales the canvas; the surface stays 320 x 240
    if (const char* why = startIntro(session, options, startMs)) {
        pageSays(why);
        shutDownIntro(session);
        return 0;
    }
    running = true;
    // Tested before the first pass too.
    if (quitRequested != 0) {
        endRun();
        return 1;
    }
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 1;
}

// The frame of one moment and nothing else: no sound, no clock. The static comes from
// a fresh generator, so the same moment always gives the same frame.
EMSCRIPTEN_KEEPALIVE int webShowStill(int elapsedMs, int softened)
{
    if (!showFrameAt(elapsedMs, softened != 0)) return 0;
    setCanvasMilliseconds(elapsedMs);
    return 1;
}

// The start screen's picture. The canvas's data-ms stays unset: no moment of a run is
// on show yet.
EMSCRIPTEN_KEEPALIVE int webShowPoster()
{
    return showFrameAt(posterMs, false) ? 1 : 0;
}

}  // extern "C"
