#include "render/bitmap_font.h"
#include "render/text_flyer.h"

// Draws the page with font, and draws nothing while font is null.
void drawTextPage(FrameBuffer& frame, const TextPage& page, float progress, float phase)
{
    if (font != nullptr) {
        drawTextPage(frame, page, progress, phase, *font);
    }
}
