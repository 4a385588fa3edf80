/*
 * Maps a time since the start of the intro to what is on screen: the opening up to
 * openingLengthMs, then the main part coming in through a mosaic. The same time also decides
 * whether noise plays.
 */
#include "app/timeline.h"

#include <cstring>

#include "app/main_part.h"
#include "assets/text_pages.h"
#include "render/mosaic.h"

uint32_t mosaicInBlockSize(int32_t elapsedMs)
{
    if (elapsedMs <= openingLengthMs || elapsedMs >= mosaicInEndMs) {
        return 0;
    }
    // The block size shrinks by one every 5 ms until mosaicInEndMs. For example, 500 ms before the
    // end gives 100; the last 4 ms give 0, so no mosaic.
    return static_cast<uint32_t>((mosaicInEndMs - elapsedMs) / 5);
}

void composeFrame(FrameBuffer& frame, int32_t elapsedMs)
{
    std::memset(frame.pixels, 0, sizeof frame.pixels);
    if (elapsedMs <= openingLengthMs) {
        drawOpening(frame, elapsedMs);
        return;
    }
    drawMainPart(frame, elapsedMs - openingLengthMs);
    const uint32_t blockSize = mosaicInBlockSize(elapsedMs);
    if (blockSize != 0) {
        mosaic(frame, blockSize);
    }
}

bool noiseOnAt(int32_t elapsedMs)
{
    // The page timing counts from the main part's own start.
    return elapsedMs > openingLengthMs &&
           pageMomentAt(static_cast<uint32_t>(elapsedMs - openingLengthMs), pageCount).interlude;
}
