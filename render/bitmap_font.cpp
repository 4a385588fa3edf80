/*
 * Draws one glyph of the bitmap font into the 320x240 frame, clipped to its edges, and leaves
 * every pixel of the key colour untouched. drawGlyph folds capitals to lowercase, looks the
 * character up in the zero-terminated charMap, and turns its index into a place on the sheet,
 * which holds sheetWidth / glyphSize glyphs per band of glyphSize rows. The visible rows are then
 * copied, by a fixed 8-pixel loop when a whole row fits and by copyKeyedSpan otherwise.
 */
#include "render/bitmap_font.h"

#include <cstring>

void copyKeyedSpan(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t key)
{
    // A select rather than a branch: key pixels fall in no predictable pattern.
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t pixel = src[k];
        dst[k] = pixel != key ? pixel : dst[k];
    }
}

void BitmapFont::drawGlyph(FrameBuffer& frame, int32_t x, int32_t y, uint32_t code) const
{
    unsigned char character = static_cast<unsigned char>(code & 0xFFu);
    if (character >= 'A' && character <= 'Z') {
        character = static_cast<unsigned char>(character - 'A' + 'a');
    }
    // A glyph wholly off the frame on any side draws nothing. glyphSize <= 0 is refused here
    // because perBand below divides by it.
    if (glyphSize <= 0 || x >= frameWidth || x <= -glyphSize || y >= frameHeight || y <= -glyphSize) {
        return;
    }
    // A zero byte would match the map's terminator, which is not a glyph.
    if (character == ' ' || character == 0) {
        return;
    }
    // The map's length up to its terminator, or the whole array when it holds no zero, so the
    // search below never matches padding.
    const void* terminator = std::memchr(charMap, 0, sizeof(charMap));
    const size_t mapLength =
        terminator != nullptr ? static_cast<size_t>(static_cast<const char*>(terminator) - charMap) : sizeof(charMap);
    const void* found = std::memchr(charMap, character, mapLength);
    if (found == nullptr || sheetWidth < glyphSize) {
        return;
    }
    // Example with 8-pixel glyphs on a 256-wide sheet: perBand is 32, so glyph 40 sits in band 1
    // at column 8, which starts at sheet row 8, x 64.
    const int glyph = static_cast<int>(static_cast<const char*>(found) - charMap);
    const int perBand = sheetWidth / glyphSize;
    const uint32_t* source = pixels + static_cast<int64_t>(glyph / perBand) * glyphSize * sheetWidth +
                             static_cast<int64_t>(glyph % perBand) * glyphSize;

    // Example: y = -3 skips source rows 0 to 2, and y = 236 with 8-row glyphs stops after row 3,
    // the frame's last row 239.
    const int skip = y < 0 ? -y : 0;
    const int rowsEnd = y + glyphSize >= frameHeight ? frameHeight - y : glyphSize;
    int sourceColumn = 0;
    int frameColumn = x;
    int span = glyphSize;
    if (x < 0) {
        sourceColumn = -x;
        frameColumn = 0;
        // Example: x = -3 starts at source column 3 in frame column 0 and copies 5 pixels.
        span = glyphSize + x;
    } else if (x > frameWidth - glyphSize) {
        span = frameWidth - x;
    }
    if (span > frameWidth - frameColumn) {
        span = frameWidth - frameColumn;  // only for glyphs wider than the frame
    }
    uint32_t* target = frame.pixels + frameColumn;
    const uint32_t* glyphPixels = source + sourceColumn;
    if (span == 8) {
        // The usual whole-width span, with a fixed count the compiler can widen.
        for (int i = skip; i < rowsEnd; ++i) {
            uint32_t* dst = target + (y + i) * frameWidth;
            const uint32_t* src = glyphPixels + i * sheetWidth;
            for (int k = 0; k < 8; ++k) {
                dst[k] = src[k] != keyColour ? src[k] : dst[k];
            }
        }
        return;
    }
    for (int i = skip; i < rowsEnd; ++i) {
        copyKeyedSpan(target + (y + i) * frameWidth, glyphPixels + i * sheetWidth, span, keyColour);
    }
}
