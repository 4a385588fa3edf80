#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/fake/fake_platform.h"

namespace {

using Calls = std::vector<std::string>;

struct PlacementCase {
    const char* name;
    int32_t doubleSize;
    int32_t fullscreen;
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t x, y;                     // outer top-left corner
    int32_t outerWidth, outerHeight;  // with the fake's frame of 3, 22, 3, 3 when windowed
    bool caption;
};

const PlacementCase placementCases[] = {
    {"windowed", 0, 0, 1024, 768, 352, 264, 326, 265, true},
    {"double size", 1, 0, 1024, 768, 192, 144, 646, 505, true},
    {"full screen", 0, 1, 1024, 768, 352, 264, 320, 240, false},
    {"odd screen size truncates", 0, 0, 1023, 767, 351, 263, 326, 265, true},
    {"screen smaller than the window rounds toward zero", 0, 0, 301, 219, -9, -10, 326, 265, true},
};

TEST(CreateDisplay, PlacesAndSizesTheWindow) {
    for (const PlacementCase& c : placementCases) {
        resetFakePlatform();
        doubleSize = c.doubleSize;
        fullscreen = c.fullscreen;
        fakePlatform.modeDepths = {32};
        fakePlatform.screenWidth = c.screenWidth;
        fakePlatform.screenHeight = c.screenHeight;
        Display display;
        EXPECT_EQ(display.createDisplay(nullptr), 1) << c.name;
        EXPECT_EQ(fakePlatform.windowX, c.x) << c.name;
        EXPECT_EQ(fakePlatform.windowY, c.y) << c.name;
        EXPECT_EQ(fakePlatform.windowWidth, c.outerWidth) << c.name;
        EXPECT_EQ(fakePlatform.windowHeight, c.outerHeight) << c.name;
        EXPECT_EQ((fakePlatform.windowStyle & windowStyleCaption) != 0, c.caption) << c.name;
        EXPECT_EQ(clientRect.right, c.doubleSize ? 640 : 320) << c.name;
        EXPECT_EQ(clientRect.bottom, c.doubleSize ? 480 : 240) << c.name;
        display.destroyDisplay();
    }
}

TEST(CreateDisplay, WindowedStepsInOrderWithTheIntrosNames) {
    resetFakePlatform();
    topmost = 1;
    fakePlatform.desktopDepth = 16;
    Display display;
    display.createDisplay(nullptr);
    EXPECT_EQ(fakePlatform.calls, (Calls{"registerWindowClass", "createWindow", "setWindowTopmost", "showWindow",
                                         "setForegroundWindow", "setFocus", "directDrawCreate",
                                         "setCooperativeLevel normal", "createPrimarySurface", "attachClipper",
                                         "createOffscreenSurface"}));
    EXPECT_EQ(fakePlatform.title, "CRACKED BY VARDELUNE - AGAIN!");
    EXPECT_EQ(fakePlatform.className, "havetokeepthefuckyou");
    EXPECT_EQ(display.bitsPerPixel, 16);
    // The client area sits inside the caption and frame of a window centred by its client size.
    EXPECT_EQ(clientScreenRect.left, 355);
    EXPECT_EQ(clientScreenRect.top, 286);
    EXPECT_EQ(clientScreenRect.right, 675);
    EXPECT_EQ(clientScreenRect.bottom, 526);

    fakePlatform.calls.clear();
    display.destroyDisplay();
    EXPECT_EQ(fakePlatform.calls, (Calls{"setCooperativeLevel normal", "releaseBack", "releasePrimary",
                                         "releaseDirectDraw", "destroyWindow"}));
    EXPECT_EQ(display.backSurface, nullptr);
    EXPECT_EQ(display.primarySurface, nullptr);
}

TEST(CreateDisplay, NotTopmostSkipsOnlyThatStep) {
    resetFakePlatform();
    Display display;
    display.createDisplay(nullptr);
    EXPECT_EQ(fakePlatform.calls[2], "showWindow");
    display.destroyDisplay();
}

TEST(CreateDisplay, NoWindowReportsFailureAndDestroyOnlyTouchesTheWindow) {
    resetFakePlatform();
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

const RefusedSurfaceCase refusedSurfaceCases[] = {
    {0, "createPrimarySurface", {"setCooperativeLevel normal", "releaseDirectDraw", "destroyWindow"}},
    {0, "createOffscreenSurface",
     {"setCooperativeLevel normal", "releasePrimary", "releaseDirectDraw", "destroyWindow"}},
    {1, "createFlipChain", {"setCooperativeLevel normal", "releaseDirectDraw", "destroyWindow"}},
    {1, "getBackBuffer", {"setCooperativeLevel normal", "releasePrimary", "releaseDirectDraw", "destroyWindow"}},
};

TEST(CreateDisplay, NothingToDrawOnReportsFailureAndDestroyReleasesWhatWasMade) {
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

TEST(CreateDisplay, MessagesSentWhileCreatingReachTheWindowProcedure) {
    resetFakePlatform();
    fakePlatform.sentWhileCreating = {messageClose};
    Display display;
    display.createDisplay(nullptr);
    EXPECT_EQ(quitRequested, 1);
    display.destroyDisplay();
}

struct ModeCase {
    const char* name;
    std::vector<int32_t> modeDepths;
    uint32_t redMask;
    int32_t bitsPerPixel;
    std::vector<int32_t> tried;
};

const ModeCase modeCases[] = {
    {"32 bits available", {32, 24, 16}, redMask565, 32, {32}},
    {"32 refused, 24 accepted", {24, 16}, redMask565, 24, {32, 24}},
    {"16 bits 5-6-5", {16}, redMask565, 16, {32, 24, 16}},
    {"16 bits 5-5-5", {16}, redMask555, 15, {32, 24, 16}},
    {"no mode at all keeps 16", {}, 0x1234, 16, {32, 24, 16}},
};

TEST(FullScreen, FallsBackFrom32To24To16) {
    for (const ModeCase& c : modeCases) {
        resetFakePlatform();
        fullscreen = 1;
        fakePlatform.modeDepths = c.modeDepths;
        fakePlatform.modeRedMask = c.redMask;
        Display display;
        display.createDisplay(nullptr);
        EXPECT_EQ(display.bitsPerPixel, c.bitsPerPixel) << c.name;
        EXPECT_EQ(fakePlatform.triedDepths, c.tried) << c.name;
        display.destroyDisplay();
    }
}

TEST(FullScreen, StepsInOrder) {
    resetFakePlatform();
    fullscreen = 1;
    fakePlatform.modeDepths = {32};
    Display display;
    display.createDisplay(nullptr);
    EXPECT_EQ(fakePlatform.calls,
              (Calls{"registerWindowClass", "createWindow", "showWindow", "setForegroundWindow", "setFocus",
                     "directDrawCreate", "setCooperativeLevel exclusive", "createFlipChain", "getBackBuffer",
                     "hideCursor"}));
    display.destroyDisplay();
}

TEST(FullScreenDeathTest, UnknownSixteenBitLayoutEndsWithExitCodeZero) {
    resetFakePlatform();
    fullscreen = 1;
    fakePlatform.modeDepths = {16};
    fakePlatform.modeRedMask = 0x001F;
    Display display;
    EXPECT_EXIT(display.createDisplay(nullptr), ::testing::ExitedWithCode(0), "");
}

}  // namespace
