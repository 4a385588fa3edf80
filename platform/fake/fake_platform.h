#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"

// A back end without a window system: tests script what the platform answers and
// read back what the display steps and the launcher did with it.
struct FakePlatform {
    // Scripted answers.
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;
    int32_t screenDotsPerInch = 96;        // of the screen the window opens on, then of the one it is on
    PlatformRect frame = {-3, -22, 3, 3};  // what a caption and border add around the client area
    bool windowFails = false;
    std::vector<uint32_t> sentWhileCreating;  // messages the window procedure gets inside createWindow
    std::vector<int32_t> modeDepths;          // depths at which a W x H mode exists
    uint32_t modeRedMask = redMask565;        // of the current mode, set or not; 0: cannot be read
    uint32_t screenSurfaceRedMask = 0;        // of the windowed primary surface; 0: cannot be read
    int32_t desktopDepth = 32;
    int32_t surfacePitchPadding = 0;  // bytes behind each row of a surface
    bool lockFails = false;
    std::string refusedSurfaceCall;     // the surface call, by its logged name, that returns none
    std::deque<WindowMessage> pending;  // the message queue; a null window means the intro's window
    int32_t findResult = 42;
    int32_t startResult = 42;
    std::deque<int32_t> boxResults;      // answers of successive boxes; 1 (OK) when empty
    int64_t counterFrequency = 1000000;  // the clock counter's counts per second
    int64_t counterStep = 1000;          // counts it moves on by at every read

    // Observed.
    std::vector<std::string> calls;  // set-up and tear-down calls, in order
    std::vector<int32_t> triedDepths;
    int32_t modeWidth = 0;  // of the display mode set, 0 while none is
    int32_t modeHeight = 0;
    uint32_t windowStyle = 0;
    int32_t windowX = 0;
    int32_t windowY = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    std::string title;
    std::string className;
    bool windowAlive = false;
    int32_t dispatched = 0;
    int32_t presented = 0;  // copies or flips that reached the screen
    std::vector<uint8_t> surfaceBytes;
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
    int32_t surfacePitch = 0;
    struct Box {
        std::string text;
        std::string caption;
        uint32_t type;
    };
    std::vector<Box> boxes;
    std::vector<std::string> started;
    std::vector<std::string> failures;  // what reportFailure was given
    int64_t counterValue = 0;
};

extern FakePlatform fakePlatform;

// Back to a fresh fake, and the display globals back to their start values.
void resetFakePlatform();
