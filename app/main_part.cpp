/*
 * Draws one main-part frame by layering, in a fixed order, the rotozoomer, the twister, the
 * darkened row bands, the current text page and, during the interlude, noise. pageMomentAt derives
 * all page timing from sceneMs alone.
 */
#include "app/main_part.h"

#include "app/built_in_effects.h"
#include "assets/text_pages.h"
#include "render/noise_fill.h"
#include "render/row_bands.h"

namespace {

// 17000 ms: the fly-out begins 3000 ms before the page's 20000 ms end.
constexpr uint32_t flyOutStartMs = pageLengthMs - flightMs;
// Single precision on purpose: the progress steps are those of this float.
constexpr float perFlightMs = 1.0f / 3000.0f;
// Radians of letter spin per millisecond.
constexpr double phasePerMs = 0.00125;

bool isInterlude(uint32_t index, uint32_t withinPage)
{
    // Tested on the wrapped index. For example, at sceneMs 225000 with 20 pages, the index is 11
    // and withinPage is 5000, which is not above the split, so the static has not started yet.
    return (index == interludePage && withinPage > interludeSplitMs) ||
           (index == interludePage + 1 && withinPage < interludeSplitMs);
}

float flightProgress(uint32_t withinPage)
{
    if (withinPage < flightMs) {
        return static_cast<float>(withinPage) * perFlightMs;
    }
    if (withinPage <= flyOutStartMs) {
        return 1.0f;
    }
    // This mirrors the fly-in: withinPage 18500 gives (20000 - 18500) / 3000 = 0.5, just as 1500
    // does on the way in.
    return static_cast<float>(pageLengthMs - withinPage) * perFlightMs;
}

}  // namespace

PageMoment pageMomentAt(uint32_t sceneMs, uint32_t pageCount)
{
    PageMoment moment{};
    moment.withinPage = sceneMs % pageLengthMs;
    const uint32_t slot = sceneMs / pageLengthMs;
    moment.index = pageCount != 0 ? slot % pageCount : slot;
    moment.progress = flightProgress(moment.withinPage);
    // The phase is computed in double and narrowed to float only at the end.
    moment.phase = static_cast<float>(static_cast<double>(sceneMs) * phasePerMs);
    moment.interlude = isInterlude(moment.index, moment.withinPage);
    return moment;
}

void drawMainPart(FrameBuffer& frame, int32_t sceneMs)
{
    drawRotozoomer(frame, sceneMs);
    drawTwister(frame, sceneMs);
    darkenRowBands(frame);
    const PageMoment moment = pageMomentAt(static_cast<uint32_t>(sceneMs), pageCount);
    // Skips the page when there are no pages, and keeps the index inside the pages array.
    if (pageCount != 0 && moment.index < maxPages) {
        drawTextPage(frame, pages[moment.index], moment.progress, moment.phase);
    }
    if (moment.interlude) {
        fillNoise(frame);
    }
}
