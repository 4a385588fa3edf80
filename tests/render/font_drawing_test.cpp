#include <gtest/gtest.h>

#include <memory>

#include "render/frame_buffer.h"
#include "tests/render/built_in_font_fixture.h"

namespace {

// The sheet's order and the character map must agree: each character drawn
// with the real font shows the glyph the sheet holds for it.
TEST_F(BuiltInFont, DrawsTheSheetsGlyphs)
{
    const struct {
        char character;
        int glyph;
    } cases[] = {{'A', 0},  {'z', 25}, {'1', 26}, {'0', 35}, {'~', 36}, {'}', 37},
                 {'{', 38}, {'#', 42}, {'[', 50}, {'"', 53}, {',', 55}};
    auto frame = std::make_unique<FrameBuffer>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        *frame = {};
        record->drawGlyph(*frame, 100, 50, uint8_t(c.character));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(frame->pixels[(50 + y) * frameWidth + 100 + x], sheet.pixels[y * 448 + c.glyph * 8 + x])
                    << x << "," << y;
    }
}

}  // namespace
