#pragma once

#include <cstdint>

#include "app/intro_options.h"
#include "audio/sound_library.h"
#include "platform/display.h"
#include "render/frame_buffer.h"

// The run's three stages, for an entry that cannot stay in one loop (a page draws one
// pass per animation frame and must return between them). runIntro strings them
// together with the loop and the demo launcher.
struct IntroSession {
    Display display;
    bool soundOpen = false;
    FMUSIC_MODULE* module = nullptr;
    FrameBuffer* frame = nullptr;
    uint32_t startTime = 0;  // readClock's low 32 bits when elapsedMs was 0
    bool softened = false;   // frames of composeSoftenedFrame (the page offers it)
};

// Window, pictures, font, pages, sound and frame buffer, then the music and the start
// time. startMs puts elapsedMs that far on at once (0: from the start).
// Null when the session runs, else one line saying why it cannot; shutDownIntro is
// due either way.
const char* startIntro(IntroSession& session, const IntroOptions& options, int32_t startMs = 0);

// One pass of the main loop: one message, the clock, the frame, the noise, the present.
// Returns the pass's elapsedMs.
int32_t runOnePass(IntroSession& session);

// Sound, window and presenter, frame buffer, font, in this order, of what was made.
void shutDownIntro(IntroSession& session);
