// The page's entry. A page must hand control back to the browser between frames, so
// the run's loop becomes one pass per animation frame; every picture is still the
// function of elapsedMs it is on the desktop. The page (platform/web/page.js) reads
// its options from the address and calls these.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/build_assets.h"
#include "app/intro_session.h"
#include "app/timeline.h"
#include "base/random.h"
#include "platform/web/web_canvas.h"

namespace {

IntroSession session;
bool running = false;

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

}  // namespace

extern "C" {

// Starts the intro at startMs (0: from the start). The page has opened its sound, or
// failed to, before: the music starts here, and the clock right after it.
EMSCRIPTEN_KEEPALIVE int webStartIntro(int startMs)
{
    if (running) return 1;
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
EMSCRIPTEN_KEEPALIVE int webShowStill(int elapsedMs)
{
    if (const char* why = buildAssetsOnce()) {
        pageSays(why);
        return 0;
    }
    static FrameBuffer frame;
    randomState() = 1;
    composeFrame(frame, elapsedMs);
    showFrameOnCanvas(frame);
    setCanvasMilliseconds(elapsedMs);
    return 1;
}

}  // extern "C"
