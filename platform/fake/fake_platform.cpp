/*
 * Stands in for the window system and DirectDraw in tests: each call either answers from the
 * scripted fields of fakePlatform or writes what it was given into the observed ones, and set-up
 * and tear-down calls add their name to fakePlatform.calls in order. One window, one draw object
 * and two surfaces live as statics, so every create call hands back the same object and releases
 * only log. Messages reach the real windowProc, from the pending queue and from sentWhileCreating
 * inside createWindow, so quitRequested and the client rects change as they would on a real
 * platform. resetFakePlatform puts all of this back between tests.
 */
#include "platform/fake/fake_platform.h"

#include "base/performance_counter.h"
#include "platform/failure_report.h"
#include "platform/shell.h"

FakePlatform fakePlatform;

// Bodies for the handles display.h leaves opaque; in this file only the surface's primary flag is
// read, to name the release in the log.
struct PlatformWindow {
    int unused;
};
struct DrawObject {
    PlatformWindow* window;
};
struct DrawSurface {
    bool primary;
};

namespace {

// Every create call returns one of these, so handles from separate calls compare equal and nothing
// is freed.
PlatformWindow theWindow;
DrawObject theDirectDraw;
DrawSurface primary = {true};
DrawSurface back = {false};

void log(const char* call)
{
    fakePlatform.calls.emplace_back(call);
}

// Logs a surface call; false when the script has it return no surface.
bool surfaceCall(const char* call)
{
    log(call);
    // Compared by content: a refusedSurfaceCall of "createOffscreenSurface" makes that call return
    // no surface while it still shows in the log.
    return fakePlatform.refusedSurfaceCall != call;
}

void destroyNow()
{
    // windowAlive is cleared before windowProc runs, so a destroyWindow after a close has already
    // destroyed the window sends no second messageDestroy.
    if (!fakePlatform.windowAlive) return;
    fakePlatform.windowAlive = false;
    windowProc(&theWindow, messageDestroy, 0, 0);
}

void makeSurface(int32_t width, int32_t height, int32_t depth)
{
    fakePlatform.surfaceWidth = width;
    fakePlatform.surfaceHeight = height;
    // (depth + 1) / 8 gives 4 bytes a pixel at 32, 3 at 24, 2 at 16 and 15: 640 wide at 15 bits
    // with 4 bytes of padding is a pitch of 1284.
    fakePlatform.surfacePitch = width * ((depth + 1) / 8) + fakePlatform.surfacePitchPadding;
    // Filled with a marker so tests can see which bytes a conversion left alone.
    fakePlatform.surfaceBytes.assign(static_cast<size_t>(fakePlatform.surfacePitch) * height, 0xEE);
}

// The clock's counter, stepping by a scripted amount at every read.
class FakeCounter final : public PerformanceCounter {
public:
    // The step is added before the value is returned: at the defaults, reads after a reset give
    // 1000, 2000, and so on, one millisecond apart.
    int64_t count() override { return fakePlatform.counterValue += fakePlatform.counterStep; }
    int64_t frequency() override { return fakePlatform.counterFrequency; }
};

FakeCounter fakeCounter;

}  // namespace

PerformanceCounter& systemCounter()
{
    return fakeCounter;
}

void resetFakePlatform()
{
    fakePlatform = FakePlatform{};
    doubleSize = 0;
    pixelScale = 1;
    followScreenScale = 0;
    fullscreen = 0;
    topmost = 0;
    quitRequested = 0;
    clientRect = {0, 0, 0, 0};
    clientScreenRect = {0, 0, 0, 0};
}

const char* lastPlatformError()
{
    return "fake display refused";
}

void registerWindowClass(const char* className, void*)
{
    log("registerWindowClass");
    fakePlatform.className = className;
}

PlatformRect adjustWindowRect(PlatformRect rect, uint32_t, uint32_t)
{
    // The frame is added whatever the style: a 640 x 480 client with the default frame becomes
    // {-3, -22, 643, 483}, an outer size of 646 x 505.
    const PlatformRect& f = fakePlatform.frame;
    return {rect.left + f.left, rect.top + f.top, rect.right + f.right, rect.bottom + f.bottom};
}

void screenSize(int32_t& width, int32_t& height)
{
    width = fakePlatform.screenWidth;
    height = fakePlatform.screenHeight;
}

ScreenMetrics screenOf(PlatformWindow*)
{
    // The same screen whatever the window, so a scale change is scripted by changing
    // screenDotsPerInch between messages.
    return {fakePlatform.screenWidth, fakePlatform.screenHeight, fakePlatform.screenDotsPerInch};
}

PlatformWindow* createWindow(uint32_t, const char*, const char* title, uint32_t style, int32_t x, int32_t y,
                             int32_t width, int32_t height, void*)
{
    // Logged before the failure check, so the attempt shows in calls even when windowFails is set.
    log("createWindow");
    if (fakePlatform.windowFails) return nullptr;
    fakePlatform.windowAlive = true;
    fakePlatform.title = title;
    fakePlatform.windowStyle = style;
    fakePlatform.windowX = x;
    fakePlatform.windowY = y;
    fakePlatform.windowWidth = width;
    fakePlatform.windowHeight = height;
    // Sent before createWindow returns, through dispatchMessage so they are counted; a close here
    // destroys the window at once, leaving windowAlive false and later copies failing.
    for (uint32_t message : fakePlatform.sentWhileCreating) {
        dispatchMessage({&theWindow, message, message == messageKeyDown ? virtualKeyEscape : 0, 0});
    }
    return &theWindow;
}

void setWindowTopmost(PlatformWindow*)
{
    log("setWindowTopmost");
}
void showWindow(PlatformWindow*)
{
    log("showWindow");
}
void setForegroundWindow(PlatformWindow*)
{
    log("setForegroundWindow");
}
void setFocus(PlatformWindow*)
{
    log("setFocus");
}

// The frame around the client area, or none for a window without caption.
PlatformRect windowFrame()
{
    // A full-screen window has no caption bit, so its client area is the whole window.
    if ((fakePlatform.windowStyle & windowStyleCaption) == 0) return {0, 0, 0, 0};
    return fakePlatform.frame;
}

PlatformRect getClientRect(PlatformWindow*)
{
    const PlatformRect f = windowFrame();
    // Inverse of adjustWindowRect: an outer width of 646 with the default frame gives 646 - 3 +
    // (-3) = 640.
    return {0, 0, fakePlatform.windowWidth - f.right + f.left, fakePlatform.windowHeight - f.bottom + f.top};
}

void resizeClientArea(PlatformWindow*, int32_t width, int32_t height)
{
    log("resizeClientArea");
    const PlatformRect f = windowFrame();
    // windowX and windowY stay, so the client area keeps its corner.
    fakePlatform.windowWidth = width + f.right - f.left;
    fakePlatform.windowHeight = height + f.bottom - f.top;
}

void clientToScreen(PlatformWindow*, int32_t& x, int32_t& y)
{
    // With a 640 x 480 client on the default 1024 x 768 screen, createWindow got x 192 and y 144;
    // client point (0, 0) maps to 192 + 3 = 195 and 144 + 22 = 166.
    x += fakePlatform.windowX - windowFrame().left;
    y += fakePlatform.windowY - windowFrame().top;
}

bool peekMessage(WindowMessage& message)
{
    if (fakePlatform.pending.empty()) return false;
    message = fakePlatform.pending.front();
    fakePlatform.pending.pop_front();
    // Queued messages can leave the window null and still reach the intro's window.
    if (message.window == nullptr) message.window = &theWindow;
    return true;
}

void dispatchMessage(const WindowMessage& message)
{
    ++fakePlatform.dispatched;
    const WindowProcResult result = windowProc(message.window, message.message, message.wParam, message.lParam);
    // windowProc leaves every close to default handling, so a dispatched close destroys the window
    // and quitRequested is set twice, by close and destroy.
    if (result.defaultHandling && message.message == messageClose) destroyNow();
}

void destroyWindow(PlatformWindow*)
{
    log("destroyWindow");
    // After a close already destroyed the window, only the log entry is added.
    destroyNow();
}

int32_t screenBitsPerPixel(PlatformWindow*)
{
    return fakePlatform.desktopDepth;
}
void hideCursor()
{
    log("hideCursor");
}

DrawObject* directDrawCreate()
{
    log("directDrawCreate");
    return &theDirectDraw;
}

void setCooperativeLevel(DrawObject*, PlatformWindow*, uint32_t flags)
{
    // Every flag other than the exclusive one is logged as normal.
    log(flags == cooperativeFullscreenExclusive ? "setCooperativeLevel exclusive" : "setCooperativeLevel normal");
}

bool setDisplayMode(DrawObject*, int32_t width, int32_t height, int32_t bitsPerPixel)
{
    // Each try is recorded in order: with modeDepths {16}, setFullscreenMode leaves triedDepths
    // {32, 24, 16}.
    fakePlatform.triedDepths.push_back(bitsPerPixel);
    for (int32_t depth : fakePlatform.modeDepths) {
        if (depth == bitsPerPixel) {
            // The mode's size is recorded only on success; getBackBuffer reads modeWidth to tell
            // whether a mode was set.
            fakePlatform.modeWidth = width;
            fakePlatform.modeHeight = height;
            return true;
        }
    }
    return false;
}

uint32_t displayModeRedMask(DrawObject*)
{
    return fakePlatform.modeRedMask;
}

uint32_t surfaceRedMask(DrawSurface*)
{
    return fakePlatform.screenSurfaceRedMask;
}

DrawSurface* createFlipChain(DrawObject*)
{
    return surfaceCall("createFlipChain") ? &primary : nullptr;
}

DrawSurface* getBackBuffer(DrawSurface*)
{
    if (!surfaceCall("getBackBuffer")) return nullptr;
    // Without a mode of its own the chain has the desktop's size and depth.
    if (fakePlatform.modeWidth == 0) {
        makeSurface(fakePlatform.screenWidth, fakePlatform.screenHeight, fakePlatform.desktopDepth);
    } else {
        // modeWidth is non-zero only after a successful setDisplayMode, and setFullscreenMode
        // tries nothing after one, so the last tried depth is the mode's.
        makeSurface(fakePlatform.modeWidth, fakePlatform.modeHeight, fakePlatform.triedDepths.back());
    }
    return &back;
}

DrawSurface* createPrimarySurface(DrawObject*)
{
    return surfaceCall("createPrimarySurface") ? &primary : nullptr;
}

void attachClipper(DrawObject*, DrawSurface*, PlatformWindow*)
{
    log("attachClipper");
}

DrawSurface* createOffscreenSurface(DrawObject*, int32_t width, int32_t height)
{
    if (!surfaceCall("createOffscreenSurface")) return nullptr;
    // The desktop depth sets the bytes per pixel, as the primary surface's format would.
    makeSurface(width, height, fakePlatform.desktopDepth);
    return &back;
}

bool lockSurface(DrawSurface*, SurfaceLock& lock)
{
    // A failing lock makes presentFrame skip the frame with -1 before any conversion.
    if (fakePlatform.lockFails) return false;
    lock = {fakePlatform.surfaceBytes.data(), fakePlatform.surfacePitch, fakePlatform.surfaceWidth,
            fakePlatform.surfaceHeight};
    return true;
}

// Nothing to undo: the converted bytes stay readable in surfaceBytes.
void unlockSurface(DrawSurface*) {}

int32_t flipSurface(DrawSurface*)
{
    ++fakePlatform.presented;
    return 0;
}

int32_t bltSurface(DrawSurface*, const PlatformRect&, DrawSurface*, const PlatformRect&)
{
    // Copies to a destroyed window fail and are not counted; flips are counted whatever the
    // window's state.
    if (!fakePlatform.windowAlive) return -1;
    ++fakePlatform.presented;
    return 0;
}

void releaseSurface(DrawSurface* surface)
{
    // Needs a non-null surface; destroyDisplay passes only those it holds.
    log(surface->primary ? "releasePrimary" : "releaseBack");
}
void releaseDirectDraw(DrawObject*)
{
    log("releaseDirectDraw");
}

int32_t findExecutable(const char*, const char*)
{
    log("findExecutable");
    return fakePlatform.findResult;
}

int32_t shellExecute(const char* file, const char* parameters)
{
    log("shellExecute");
    // File and parameters joined by one space, one entry for each start.
    fakePlatform.started.push_back(std::string(file) + " " + parameters);
    return fakePlatform.startResult;
}

int32_t messageBox(const char* text, const char* caption, uint32_t type)
{
    log("messageBox");
    fakePlatform.boxes.push_back({text, caption, type});
    // Answers are used front first; once they run out every box answers 1.
    if (fakePlatform.boxResults.empty()) return 1;
    const int32_t result = fakePlatform.boxResults.front();
    fakePlatform.boxResults.pop_front();
    return result;
}

void reportFailure(const char* text)
{
    log("reportFailure");
    fakePlatform.failures.emplace_back(text);
}
