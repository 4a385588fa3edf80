/*
 * Drives Display::createDisplay and destroyDisplay against the fake platform, mostly through
 * tables of cases. Each case resets the fake, sets the global options (doubleSize, pixelScale,
 * fullscreen, followScreenScale, topmost) and the fake's screen, modes and refusals, creates a
 * display and reads back what the fake recorded: window placement and style, client and surface
 * sizes, bits per pixel, the depths tried and the ordered log of platform calls. Teardown is
 * checked the same way, by clearing the log before destroyDisplay, including after creation has
 * failed part way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/fake/fake_platform.h"

namespace {

using Calls = std::vector<std::string>;

// One setup and the window geometry it should produce; the client is 320x240 times the scale in
// effect.
struct PlacementCase {
    const char* name;
    int32_t doubleSize;
    int32_t pixelScale;
    int32_t fullscreen;
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t x, y;                     // outer top-left corner
    int32_t outerWidth, outerHeight;  // with the fake's frame of 3, 22, 3, 3 when windowed
    bool caption;
    int32_t clientWidth, clientHeight;
};

// The window is centred by its client size with integer division: at scale 1 on 1024x768, x =
// (1024 - 320) / 2 = 352 and y = (768 - 240) / 2 = 264, while the outer size adds the frame, 3 +
// 320 + 3 = 326 and 22 + 240 + 3 = 265. An odd screen gives 703 / 2 = 351, a small one (301 - 320)
// / 2 = -9, and scale 8 puts the corner at -768, -576. Full screen has no frame, so outer and
// client match. Scale 0 counts as 1, 9 as 8, and doubleSize gives 640x480 whatever the scale.
const PlacementCase placementCases[] = {
    {"windowed", 0, 1, 0, 1024, 768, 352, 264, 326, 265, true, 320, 240},
    {"double size", 1, 1, 0, 1024, 768, 192, 144, 646, 505, true, 640, 480},
    {"full screen", 0, 1, 1, 1024, 768, 352, 264, 320, 240, false, 320, 240},
    {"odd screen size truncates", 0, 1, 0, 1023, 767, 351, 263, 326, 265, true, 320, 240},
    {"screen smaller than the window rounds toward zero", 0, 1, 0, 301, 219, -9, -10, 326, 265, true, 320, 240},
    {"scale 2 is double size", 0, 2, 0, 1024, 768, 192, 144, 646, 505, true, 640, 480},
    {"scale 3", 0, 3, 0, 1024, 768, 32, 24, 966, 745, true, 960, 720},
    {"scale 8, larger than the screen", 0, 8, 0, 1024, 768, -768, -576, 2566, 1945, true, 2560, 1920},
    {"full screen at scale 4", 0, 4, 1, 1920, 1080, 320, 60, 1280, 960, false, 1280, 960},
    {"double size wins over the scale", 1, 5, 0, 1024, 768, 192, 144, 646, 505, true, 640, 480},
    {"scale 0 is scale 1", 0, 0, 0, 1024, 768, 352, 264, 326, 265, true, 320, 240},
    {"scale 9 is scale 8", 0, 9, 0, 1024, 768, -768, -576, 2566, 1945, true, 2560, 1920},
};

TEST(CreateDisplay, PlacesAndSizesTheWindow)
{
    for (const PlacementCase& c : placementCases) {
        resetFakePlatform();
        doubleSize = c.doubleSize;
        pixelScale = c.pixelScale;
        fullscreen = c.fullscreen;
        // A 32-bit mode lets the full-screen cases find a mode of the window's size.
        fakePlatform.modeDepths = {32};
        fakePlatform.screenWidth = c.screenWidth;
        fakePlatform.screenHeight = c.screenHeight;
        Display display;
        // 1 means a display was made; the failure tests below expect 0.
        EXPECT_EQ(display.createDisplay(nullptr), 1) << c.name;
        EXPECT_EQ(fakePlatform.windowX, c.x) << c.name;
        EXPECT_EQ(fakePlatform.windowY, c.y) << c.name;
        EXPECT_EQ(fakePlatform.windowWidth, c.outerWidth) << c.name;
        EXPECT_EQ(fakePlatform.windowHeight, c.outerHeight) << c.name;
        EXPECT_EQ((fakePlatform.windowStyle & windowStyleCaption) != 0, c.caption) << c.name;
        EXPECT_EQ(clientRect.right, c.clientWidth) << c.name;
        EXPECT_EQ(clientRect.bottom, c.clientHeight) << c.name;
        // The surface each frame goes into has the client's size.
        EXPECT_EQ(fakePlatform.surfaceWidth, c.clientWidth) << c.name;
        EXPECT_EQ(fakePlatform.surfaceHeight, c.clientHeight) << c.name;
        display.destroyDisplay();
    }
}

// With no size asked for, a window takes the whole scale of its screen; what doubleSize
// and pixelScale held does not count, and full screen keeps them.
struct ScreenScaleCase {
    const char* name;
    int32_t pixelScale;
    int32_t doubleSize;
    int32_t fullscreen;
    // 96 dots per inch is 100%.
    int32_t dotsPerInch;
    int32_t clientWidth, clientHeight;
};

TEST(CreateDisplay, AWindowFollowingTheScreenTakesItsWholeScale)
{
    // The scale is dots per inch over 96 made whole: 144 is 1.5 and gives 640x480, the same as
    // 192. In full screen the case's pixelScale of 1 still gives 320x240 at 192.
    const ScreenScaleCase cases[] = {
        {"100%", 1, 0, 0, 96, 320, 240},
        {"150%", 1, 0, 0, 144, 640, 480},
        {"200%, over what pixelScale held", 5, 0, 0, 192, 640, 480},
        {"100%, over double size", 1, 1, 0, 96, 320, 240},
        {"full screen at 200% keeps its scale", 1, 0, 1, 192, 320, 240},
    };
    for (const ScreenScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetFakePlatform();
        // Turns on following the screen; each case's other options show whether they are
        // overridden in a window or kept in full screen.
        followScreenScale = 1;
        pixelScale = c.pixelScale;
        doubleSize = c.doubleSize;
        fullscreen = c.fullscreen;
        fakePlatform.modeDepths = {32};
        fakePlatform.screenDotsPerInch = c.dotsPerInch;
        Display display;
        ASSERT_EQ(display.createDisplay(nullptr), 1);
        EXPECT_EQ(clientRect.right, c.clientWidth);
        EXPECT_EQ(clientRect.bottom, c.clientHeight);
        EXPECT_EQ(fakePlatform.surfaceWidth, c.clientWidth);
        display.destroyDisplay();
    }
}

TEST(CreateDisplay, WindowedStepsInOrderWithTheIntrosNames)
{
    resetFakePlatform();
    // Adds setWindowTopmost between createWindow and showWindow.
    topmost = 1;
    // In a window, the desktop's depth becomes bitsPerPixel.
    fakePlatform.desktopDepth = 16;
    Display display;
    display.createDisplay(nullptr);
    // A window takes the normal cooperative level, a primary surface with a clipper tied to the
    // window and an offscreen surface to draw into; no display mode is asked for.
    EXPECT_EQ(fakePlatform.calls,
              (Calls{"registerWindowClass", "createWindow", "setWindowTopmost", "showWindow", "setForegroundWindow",
                     "setFocus", "directDrawCreate", "setCooperativeLevel normal", "createPrimarySurface",
                     "attachClipper", "createOffscreenSurface"}));
    EXPECT_EQ(fakePlatform.title, "CRACKED BY VARDELUNE - AGAIN!");
    EXPECT_EQ(fakePlatform.className, "havetokeepthefuckyou");
    EXPECT_EQ(display.bitsPerPixel, 16);
    // The client area sits inside the caption and frame of a window centred by its client size.
    EXPECT_EQ(clientScreenRect.left, 355);
    EXPECT_EQ(clientScreenRect.top, 286);
    EXPECT_EQ(clientScreenRect.right, 675);
    EXPECT_EQ(clientScreenRect.bottom, 526);

    // Clearing the log leaves only the teardown calls to compare.
    fakePlatform.calls.clear();
    display.destroyDisplay();
    // Teardown returns to the normal cooperative level before releasing anything, then releases
    // back, primary and DirectDraw, and destroys the window last.
    EXPECT_EQ(fakePlatform.calls, (Calls{"setCooperativeLevel normal", "releaseBack", "releasePrimary",
                                         "releaseDirectDraw", "destroyWindow"}));
    EXPECT_EQ(display.backSurface, nullptr);
    EXPECT_EQ(display.primarySurface, nullptr);
}

TEST(CreateDisplay, NotTopmostSkipsOnlyThatStep)
{
    resetFakePlatform();
    Display display;
    display.createDisplay(nullptr);
    EXPECT_EQ(fakePlatform.calls, (Calls{"registerWindowClass", "createWindow", "showWindow", "setForegroundWindow",
                                         "setFocus", "directDrawCreate", "setCooperativeLevel normal",
                                         "createPrimarySurface", "attachClipper", "createOffscreenSurface"}));
    display.destroyDisplay();
}

TEST(CreateDisplay, NoWindowReportsFailureAndDestroyOnlyTouchesTheWindow)
{
    resetFakePlatform();
    // Window creation fails, so createDisplay stops before directDrawCreate and leaves directDraw
    // null; destroyDisplay then has only the window to destroy.
    fakePlatform.windowFails = true;
    Display display;
    EXPECT_EQ(display.createDisplay(nullptr), 0);
    EXPECT_EQ(display.directDraw, nullptr);
    fakePlatform.calls.clear();
    display.destroyDisplay();
    EXPECT_EQ(fakePlatform.calls, (Calls{"destroyWindow"}));
}

struct RefusedSurfaceCase {
    int32_t fullscreen;
    const char* refused;
    Calls tearDown;  // what destroyDisplay releases afterwards
};

// Each refusal stops creation at that call and teardown releases only what was made: a refused
// primary or flip chain leaves DirectDraw, a refused offscreen surface or back buffer leaves the
// primary too, the flip chain being released as the primary, and no case releases a back surface.
const RefusedSurfaceCase refusedSurfaceCases[] = {
    {0, "createPrimarySurface", {"setCooperativeLevel normal", "releaseDirectDraw", "destroyWindow"}},
    {0,
     "createOffscreenSurface",
     {"setCooperativeLevel normal", "releasePrimary", "releaseDirectDraw", "destroyWindow"}},
    {1, "createFlipChain", {"setCooperativeLevel normal", "releaseDirectDraw", "destroyWindow"}},
    {1, "getBackBuffer", {"setCooperativeLevel normal", "releasePrimary", "releaseDirectDraw", "destroyWindow"}},
};

TEST(CreateDisplay, NothingToDrawOnReportsFailureAndDestroyReleasesWhatWasMade)
{
    for (const RefusedSurfaceCase& c : refusedSurfaceCases) {
        resetFakePlatform();
        fullscreen = c.fullscreen;
        fakePlatform.modeDepths = {32};
        fakePlatform.refusedSurfaceCall = c.refused;
        Display display;
        EXPECT_EQ(display.createDisplay(nullptr), 0) << c.refused;
        EXPECT_EQ(fakePlatform.calls.back(), c.refused) << "no step after the refusal";
        fakePlatform.calls.clear();
        display.destroyDisplay();
        EXPECT_EQ(fakePlatform.calls, c.tearDown) << c.refused;
    }
}

TEST(CreateDisplay, MessagesSentWhileCreatingReachTheWindowProcedure)
{
    resetFakePlatform();
    // The fake delivers a close message while the window is being created; quitRequested being set
    // shows the window procedure already handles it then.
    fakePlatform.sentWhileCreating = {messageClose};
    Display display;
    display.createDisplay(nullptr);
    EXPECT_EQ(quitRequested, 1);
    display.destroyDisplay();
}

struct FullScreenCase {
    const char* name;
    int32_t pixelScale;
    std::vector<int32_t> modeDepths;  // depths at which a mode of the window's size exists
    uint32_t modeRedMask;             // 0: the mode's layout cannot be read
    int32_t desktopDepth;
    int32_t created;  // createDisplay's result
    int32_t bitsPerPixel;
    std::vector<int32_t> tried;
    int32_t surfaceWidth, surfaceHeight;  // of the chain's back buffer
};

// A mode of the window's size at 32, then 24, then 16 bits, where at 16 the red mask
// tells 5-5-5 from 5-6-5. With no mode at all the chain is the desktop as it is, its
// size and its depth; a 16-bit layout that cannot be read leaves no conversion: no display.
const FullScreenCase fullScreenCases[] = {
    {"32 bits available", 1, {32, 24, 16}, redMask565, 32, 1, 32, {32}, 320, 240},
    {"32 refused, 24 accepted", 1, {24, 16}, redMask565, 32, 1, 24, {32, 24}, 320, 240},
    {"16 bits 5-6-5", 1, {16}, redMask565, 32, 1, 16, {32, 24, 16}, 320, 240},
    {"16 bits 5-5-5", 1, {16}, redMask555, 32, 1, 15, {32, 24, 16}, 320, 240},
    {"scale 2 at 32 bits", 2, {32}, redMask565, 32, 1, 32, {32}, 640, 480},
    {"scale 3 at 16 bits", 3, {16}, redMask565, 32, 1, 16, {32, 24, 16}, 960, 720},
    {"no mode, desktop at 32 bits", 1, {}, 0, 32, 1, 32, {32, 24, 16}, 1024, 768},
    {"no mode at scale 2", 2, {}, 0x1234, 32, 1, 32, {32, 24, 16}, 1024, 768},
    {"no mode, desktop at 24 bits", 1, {}, 0, 24, 1, 24, {32, 24, 16}, 1024, 768},
    {"no mode, desktop at 16 bits 5-6-5", 1, {}, redMask565, 16, 1, 16, {32, 24, 16}, 1024, 768},
    {"no mode, desktop at 16 bits 5-5-5", 1, {}, redMask555, 16, 1, 15, {32, 24, 16}, 1024, 768},
    {"no mode, desktop at 16 bits of another layout", 1, {}, 0x1234, 16, 1, 16, {32, 24, 16}, 1024, 768},
    {"no mode, desktop at 8 bits", 1, {}, 0, 8, 1, 8, {32, 24, 16}, 1024, 768},
    {"16 bits of unreadable layout", 1, {16}, 0, 16, 0, 0, {32, 24, 16}, 0, 0},
    {"no mode, desktop at 16 bits of unreadable layout", 1, {}, 0, 16, 0, 0, {32, 24, 16}, 0, 0},
};

TEST(FullScreen, ModeDepthAndChainSize)
{
    for (const FullScreenCase& c : fullScreenCases) {
        resetFakePlatform();
        fullscreen = 1;
        pixelScale = c.pixelScale;
        fakePlatform.modeDepths = c.modeDepths;
        fakePlatform.modeRedMask = c.modeRedMask;
        fakePlatform.desktopDepth = c.desktopDepth;
        Display display;
        EXPECT_EQ(display.createDisplay(nullptr), c.created) << c.name;
        // Depths are tried 32, 24, 16, stopping at the first with a mode of the window's size;
        // with no mode all three are logged and the chain falls back to the desktop's size,
        // 1024x768 here, and its depth.
        EXPECT_EQ(fakePlatform.triedDepths, c.tried) << c.name;
        if (c.created) {
            // At 16 bits 5-5-5 gives 15 and 5-6-5 gives 16; another readable mask on a mode-less
            // 16-bit desktop gives 16, while a red mask of 0 at 16 bits fails with or without a
            // mode, stopping after the exclusive cooperative level. At 32, 24 and 8 bits the mask
            // makes no difference in these cases.
            EXPECT_EQ(display.bitsPerPixel, c.bitsPerPixel) << c.name;
            // Scale 2 and 3 multiply the 320x240 chain; the mode-less fallback keeps the desktop's
            // size even at scale 2.
            EXPECT_EQ(fakePlatform.surfaceWidth, c.surfaceWidth) << c.name;
            EXPECT_EQ(fakePlatform.surfaceHeight, c.surfaceHeight) << c.name;
        } else {
            EXPECT_EQ(fakePlatform.calls.back(), "setCooperativeLevel exclusive") << c.name << ": no surface made";
        }
        display.destroyDisplay();
    }
}

struct DesktopDepthCase {
    int32_t desktopDepth;
    uint32_t redMask;
    int32_t bitsPerPixel;
};

// A 16-bit desktop may be 5-5-5 or 5-6-5, and its device context says 16 for both.
TEST(Windowed, TheScreensSurfaceTellsFiveFiveFiveFromFiveSixFive)
{
    // Only the 5-5-5 mask at 16 bits becomes 15; 5-6-5 and a mask of 0 both stay 16, so a window
    // still opens where full screen would fail, and other depths pass through whatever the mask.
    const DesktopDepthCase cases[] = {
        {16, redMask555, 15}, {16, redMask565, 16}, {16, 0, 16}, {32, redMask555, 32}, {24, 0, 24}, {8, 0, 8},
    };
    for (const DesktopDepthCase& c : cases) {
        resetFakePlatform();
        fakePlatform.desktopDepth = c.desktopDepth;
        fakePlatform.screenSurfaceRedMask = c.redMask;
        Display display;
        EXPECT_EQ(display.createDisplay(nullptr), 1);
        EXPECT_EQ(display.bitsPerPixel, c.bitsPerPixel) << c.desktopDepth << " " << c.redMask;
        display.destroyDisplay();
    }
}

TEST(FullScreen, StepsInOrder)
{
    resetFakePlatform();
    fullscreen = 1;
    fakePlatform.modeDepths = {32};
    Display display;
    display.createDisplay(nullptr);
    // Full screen takes the exclusive cooperative level, gets a flip chain and its back buffer
    // instead of a clipper and offscreen surface, and hides the cursor last.
    EXPECT_EQ(fakePlatform.calls, (Calls{"registerWindowClass", "createWindow", "showWindow", "setForegroundWindow",
                                         "setFocus", "directDrawCreate", "setCooperativeLevel exclusive",
                                         "createFlipChain", "getBackBuffer", "hideCursor"}));
    display.destroyDisplay();
}

// Where a process can be forked (not in wasm).
#if GTEST_HAS_DEATH_TEST
TEST(FullScreenDeathTest, UnknownSixteenBitLayoutEndsWithExitCodeZero)
{
    // A 16-bit mode with this red mask, neither 5-6-5 nor 5-5-5, ends the process with exit code 0
    // instead of returning from createDisplay.
    resetFakePlatform();
    fullscreen = 1;
    fakePlatform.modeDepths = {16};
    fakePlatform.modeRedMask = 0x001F;
    Display display;
    EXPECT_EXIT(display.createDisplay(nullptr), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
