#include "app/run_intro.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/demo_launcher.h"
#include "app/timeline.h"
#include "assets/bitmap_font.h"
#include "assets/embedded.h"
#include "assets/image.h"
#include "assets/text_pages.h"
#include "audio/frame_clock.h"
#include "audio/music.h"
#include "platform/display.h"
#include "render/frame_buffer.h"

namespace {

// The built-in pictures are fixed, so a refusal means a broken build; the effects
// would read a picture that is not there, so the run stops instead.
bool decodeBuiltIn(Image& image, EmbeddedName name, const char* fileName) {
    const EmbeddedFile file = embeddedFile(name);
    const char* refusal = image.decodeTga(file.data, file.length);
    if (refusal == nullptr) return true;
    std::fprintf(stderr, "intro: built-in picture %s refused: %s\n", fileName, refusal);
    return false;
}

bool decodeTextures() {
    static constexpr EmbeddedName twisterNames[8] = {
        EmbeddedName::twister0, EmbeddedName::twister1, EmbeddedName::twister2, EmbeddedName::twister3,
        EmbeddedName::twister4, EmbeddedName::twister5, EmbeddedName::twister6, EmbeddedName::twister7,
    };
    if (!decodeBuiltIn(rotoTexture, EmbeddedName::roto, "roto.tga")) return false;
    for (int i = 0; i < 8; ++i) {
        if (!decodeBuiltIn(twisterTextures[i], twisterNames[i], "twister.tga")) return false;
    }
    return decodeBuiltIn(twisterSideTexture, EmbeddedName::side, "side.tga");
}

}  // namespace

// Font sheet, font, logo, pages, textures, in the order the effects come to need them.
bool buildAssets() {
    if (!decodeBuiltIn(fontSheet, EmbeddedName::font, "font.tga")) return false;
    font = buildFont(fontSheet);
    if (font == nullptr) {
        std::fprintf(stderr, "intro: out of memory for the font\n");
        return false;
    }
    if (!decodeBuiltIn(logoImage, EmbeddedName::logo, "logo.tga")) return false;
    // The embedded text is followed by a zero byte.
    splitPages(reinterpret_cast<const char*>(embeddedFile(EmbeddedName::pages).data));
    return decodeTextures();
}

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
    if (!buildAssets()) {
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
