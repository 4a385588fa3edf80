#pragma once

#include <cstdint>

#include "render/frame_buffer.h"

inline constexpr uint32_t pageLengthMs = 20000;
// Letters fly in over a page's first 3 s and out over its last 3 s.
inline constexpr uint32_t flightMs = 3000;
// The static covers page 11 from 5 s into it to 5 s into page 12, whatever the
// number of pages.
inline constexpr uint32_t interludePage = 11;
inline constexpr uint32_t interludeSplitMs = 5000;

// The endless main part sceneMs milliseconds after the opening ended: plane, bar, bands,
// the current page and, during the interlude, static. It touches nothing but the frame
// and the calling thread's random generator; the noise unit is the loop's to switch.
void drawMainPart(FrameBuffer& frame, int32_t sceneMs);

// Where the page cycle stands sceneMs into the main part; its arithmetic is unsigned.
struct PageMoment {
    uint32_t withinPage;  // ms into the current page, 0..19999
    uint32_t index;       // page shown; with no pages, the page slot counted from 0 without wrapping
    float progress;       // 0 -> 1 while the letters fly in, 1 while they stand, -> 0 while they fly out
    float phase;          // radians added to every letter's direction
    bool interlude;       // static on the picture and the noise unit on
};

PageMoment pageMomentAt(uint32_t sceneMs, uint32_t pageCount);
