/*
 * Drives windowProc and Display against the fake platform. A table first checks the decision made
 * for each message: whether a quit is requested, and whether default handling should still run.
 * The fixtures then queue messages in the fake's `pending` list and call processOneMessage to
 * check the window rectangles, one dispatch per call, closing, and a change of screen scale. A
 * screen scale change resizes the client area and rebuilds the back surface. resetFakePlatform
 * starts every case because quitRequested and the fake's counters carry over otherwise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/fake/fake_platform.h"
#include "platform/window_proc.h"

namespace {

using Calls = std::vector<std::string>;

struct MessageCase {
    const char* name;
    uint32_t message;
    uintptr_t wParam;
    // The value quitRequested must hold after the message is handled.
    int32_t quitAfter;
    // Whether the result asks for default processing; when false, the result value must be 0.
    bool defaultHandling;
};

// Escape acts only on key down. The screen-saver row with extra low bits gets default handling, so
// only exact matches of the two system commands are swallowed.
const MessageCase messageCases[] = {
    {"escape down", messageKeyDown, virtualKeyEscape, 1, false},
    {"other key down", messageKeyDown, 'A', 0, true},
    {"escape up", messageKeyUp, virtualKeyEscape, 0, true},
    {"close", messageClose, 0, 1, true},
    {"destroy", messageDestroy, 0, 1, true},
    {"screen saver", messageSysCommand, sysCommandScreenSave, 0, false},
    {"monitor power", messageSysCommand, sysCommandMonitorPower, 0, false},
    {"screen saver with low bits set", messageSysCommand, sysCommandScreenSave | 0x2, 0, true},
    {"other system command", messageSysCommand, 0xF060, 0, true},
    {"quit message", messageQuit, 0, 0, true},
    {"screen's scale changed", messageDpiChanged, 0x00C000C0, 0, false},
};

TEST(WindowProc, DecidesEachMessage)
{
    for (const MessageCase& c : messageCases) {
        // This reset is needed because an earlier row may have left quitRequested at 1.
        resetFakePlatform();
        const WindowProcResult result = windowProc(nullptr, c.message, c.wParam, 0);
        EXPECT_EQ(quitRequested, c.quitAfter) << c.name;
        EXPECT_EQ(result.defaultHandling, c.defaultHandling) << c.name;
        if (!c.defaultHandling) {
            EXPECT_EQ(result.result, 0) << c.name;
        }
    }
}

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetFakePlatform();
        // createDisplay answers 1 when it succeeds; every later check depends on it.
        ASSERT_EQ(display.createDisplay(nullptr), 1);
    }
    void TearDown() override { display.destroyDisplay(); }
    Display display;
};

// The fake window sits at (500, 40) with a frame of 3 on the left and 22 on top. The screen
// rectangle is therefore (503, 62) to (503 + 320, 62 + 240) = (823, 302). The client rectangle
// stays at the origin.
TEST_F(Messages, MoveRefreshesTheScreenRectangleOnly)
{
    fakePlatform.windowX = 500;
    fakePlatform.windowY = 40;
    fakePlatform.pending.push_back({nullptr, messageMove, 0, 0});
    display.processOneMessage();
    EXPECT_EQ(clientRect.left, 0);
    EXPECT_EQ(clientRect.top, 0);
    EXPECT_EQ(clientRect.right, 320);
    EXPECT_EQ(clientRect.bottom, 240);
    EXPECT_EQ(clientScreenRect.left, 503);
    EXPECT_EQ(clientScreenRect.top, 62);
    EXPECT_EQ(clientScreenRect.right, 823);
    EXPECT_EQ(clientScreenRect.bottom, 302);
}

TEST_F(Messages, OneMessagePerCallAndNoneWhenEmpty)
{
    // An empty queue must dispatch nothing rather than block or fail.
    display.processOneMessage();
    EXPECT_EQ(fakePlatform.dispatched, 0);
    fakePlatform.pending.push_back({nullptr, messageKeyDown, 'A', 0});
    fakePlatform.pending.push_back({nullptr, messageKeyDown, virtualKeyEscape, 0});
    fakePlatform.pending.push_back({nullptr, messageClose, 0, 0});
    display.processOneMessage();
    EXPECT_EQ(fakePlatform.dispatched, 1);
    EXPECT_EQ(fakePlatform.pending.size(), 2u);
    // The first call took only the 'A' key, which requests no quit. The next call takes the escape
    // key down, leaving the close message queued.
    EXPECT_EQ(quitRequested, 0);
    display.processOneMessage();
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(fakePlatform.pending.size(), 1u);
}

// After a close the window is gone, so presentFrame answers nonzero and the fake records no
// presented frame.
TEST_F(Messages, ClosingDestroysTheWindowAndLaterFramesFailQuietly)
{
    fakePlatform.pending.push_back({nullptr, messageClose, 0, 0});
    display.processOneMessage();
    EXPECT_EQ(quitRequested, 1);
    EXPECT_FALSE(fakePlatform.windowAlive);
    static const FrameBuffer frame = {};
    EXPECT_NE(display.presentFrame(frame), 0);
    EXPECT_EQ(fakePlatform.presented, 0);
}

// A window following the screen's scale, moved between screens of 100%, 200% and
// 300% (the fake's screen is 1024x768 with a frame of 3, 22, 3, 3).
struct ScreenChangeCase {
    const char* name;
    // Copied into followScreenScale; 0 stands for a fixed size that was asked for.
    int32_t follow;
    int32_t fullscreen;
    // The dots per inch the fake's screen reports once the change message arrives.
    int32_t newDotsPerInch;
    // When set, the fake refuses createOffscreenSurface, so the surface at the new size cannot be
    // made.
    bool newSurfaceRefused;
    int32_t clientWidth, clientHeight;  // afterwards
    // The fake's calls, in order, while the one change message is handled.
    Calls calls;
};

TEST(ScreenScaleChange, TheWindowAndItsSurfaceTakeTheNewScreensScale)
{
    // At 192 dots per inch the scale is 2, giving 640x480; at 288 it is 3, giving 960x720. At 120
    // the scale stays 1, so nothing is called. The new surface is created before the old one is
    // released, so a refusal leaves the old surface and the 320x240 size in place.
    const ScreenChangeCase cases[] = {
        {"to 200%", 1, 0, 192, false, 640, 480, {"createOffscreenSurface", "releaseBack", "resizeClientArea"}},
        {"to 300%", 1, 0, 288, false, 960, 720, {"createOffscreenSurface", "releaseBack", "resizeClientArea"}},
        {"to 125%, still scale 1", 1, 0, 120, false, 320, 240, {}},
        {"a size was asked for", 0, 0, 192, false, 320, 240, {}},
        {"full screen", 1, 1, 192, false, 320, 240, {}},
        {"no surface at the new size", 1, 0, 192, true, 320, 240, {"createOffscreenSurface"}},
    };
    for (const ScreenChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetFakePlatform();
        followScreenScale = c.follow;
        fullscreen = c.fullscreen;
        fakePlatform.modeDepths = {32};
        Display display;
        ASSERT_EQ(display.createDisplay(nullptr), 1);
        DrawSurface* surfaceBefore = display.backSurface;
        // This discards createDisplay's own calls, so only those made for the message are
        // compared.
        fakePlatform.calls.clear();
        fakePlatform.screenDotsPerInch = c.newDotsPerInch;
        if (c.newSurfaceRefused) fakePlatform.refusedSurfaceCall = "createOffscreenSurface";
        fakePlatform.pending.push_back({nullptr, messageDpiChanged, 0, 0});
        display.processOneMessage();
        EXPECT_EQ(fakePlatform.calls, c.calls);
        EXPECT_EQ(clientRect.right, c.clientWidth);
        EXPECT_EQ(clientRect.bottom, c.clientHeight);
        if (c.calls.empty() || c.newSurfaceRefused) {
            // Nothing was rebuilt, so the display still holds the very same surface pointer.
            EXPECT_EQ(display.backSurface, surfaceBefore);
        } else {
            EXPECT_EQ(fakePlatform.surfaceWidth, c.clientWidth);
            EXPECT_EQ(fakePlatform.surfaceHeight, c.clientHeight);
            // The screen rectangle the frames are copied to moved its far corner with the size.
            EXPECT_EQ(clientScreenRect.right - clientScreenRect.left, c.clientWidth);
            EXPECT_EQ(clientScreenRect.bottom - clientScreenRect.top, c.clientHeight);
        }
        // Handled once: a later pass without the message changes nothing.
        fakePlatform.calls.clear();
        // The queue is now empty, so this pass shows that the scale change is not redone on every
        // later frame.
        display.processOneMessage();
        EXPECT_EQ(fakePlatform.calls, Calls{});
        display.destroyDisplay();
    }
}

}  // namespace
