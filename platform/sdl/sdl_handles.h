#pragma once

#include <SDL.h>

// The SDL back end's handle records, shared by its window and presenter halves.

struct PlatformWindow {
    SDL_Window* sdl;  // null once the window has been destroyed by closing it
    int outerX;       // where the outer top-left corner was asked to go
    int outerY;
    // SDL has no framebuffer format for some depths. At 10 bits a channel a renderer
    // shows the frames from a 32-bit texture instead; at 8 bits (a palette) no renderer
    // exists either, and nothing is shown. Set once the framebuffer was asked for.
    bool noFramebuffer = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

struct DrawObject {
    PlatformWindow* window;  // the window of the cooperative level
    bool exclusive;          // full screen taken
};

// The window's own framebuffer stands for the screen (primary surface); offscreen
// surfaces are memory in the framebuffer's pixel format, so copying one to the
// window is a plain row copy and never a conversion.
struct DrawSurface {
    PlatformWindow* window;   // set for the primary surface
    SDL_Surface* memory;      // set for offscreen surfaces and back buffers
    DrawSurface* backBuffer;  // the primary surface's back buffer in full screen
};

// The window's framebuffer, or null where there is none (see PlatformWindow).
SDL_Surface* windowSurface(PlatformWindow* window);

// Sets up the renderer that stands in for a missing framebuffer; false where none can.
// SDL replaces the window with one of the renderer's kind (a new X window) as it does,
// and again on each try that fails: called once, while the window is unmapped.
bool startRenderer(PlatformWindow* window);

// Bits per pixel as the conversion counts them: the bytes a pixel takes in memory,
// and 15 or 16 for two-byte layouts. X stores 24-bit colour in 32-bit pixels.
int32_t depthOfFormat(Uint32 format);
