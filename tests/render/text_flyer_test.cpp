#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "font_fixture.h"
#include "render/text_flyer.h"
#include "render_fixtures.h"

namespace {

std::unique_ptr<TextPage> makePage(const std::vector<std::string>& lines)
{
    auto page = std::make_unique<TextPage>();
    std::memset(page.get(), 0, sizeof(TextPage));
    page->lineCount = static_cast<int32_t>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::memcpy(page->lines[i], lines[i].data(), lines[i].size());
    }
    return page;
}

struct Placed {
    char character;
    int32_t x;
    int32_t y;
};

// The frame that drawing exactly these glyphs, in this order, gives.
std::unique_ptr<FrameBuffer> framePlacing(const FontFixture& fixture, const std::vector<Placed>& glyphs)
{
    auto frame = makeFrame();
    for (const Placed& glyph : glyphs) {
        fixture.font.drawGlyph(*frame, glyph.x, glyph.y, static_cast<unsigned char>(glyph.character));
    }
    return frame;
}

void expectSameFrame(const FrameBuffer& actual, const FrameBuffer& expected, const std::string& what)
{
    for (int i = 0; i < framePixelCount; ++i) {
        ASSERT_EQ(actual.pixels[i], expected.pixels[i])
            << what << ": pixel " << i % frameWidth << ", " << i / frameWidth;
    }
}

struct FlightCase {
    float progress;
    float phase;
    std::vector<Placed> glyphs;
};

// Lines "AB", "" and "C": three lines, so the block's top is row 107.
TEST(TextFlyer, LettersFlyToTheirPositions)
{
    const FlightCase cases[] = {
        {1.0f, 0.0f, {{'a', 7, 107}, {'b', 15, 107}, {'c', 7, 123}}},
        {1.0f, 2.5f, {{'a', 7, 107}, {'b', 15, 107}, {'c', 7, 123}}},
        {0.5f, 0.0f, {{'a', -448, 241}, {'b', -113, 548}, {'c', 299, 458}}},
        {0.0f, 0.0f, {{'a', 1100, 809}, {'b', 1178, -425}, {'c', 184, -1123}}},
        {0.9f, 0.0f, {{'a', 70, 84}, {'b', 27, 51}, {'c', -25, 90}}},
        {0.97f, 1.5f, {{'a', -6, 94}, {'b', 6, 109}, {'c', 7, 123}}},
        {0.95f, -2.25f, {{'a', 9, 138}, {'b', 34, 117}, {'c', 17, 117}}},
    };
    FontFixture fixture;
    const auto page = makePage({"AB", "", "C"});
    for (const FlightCase& c : cases) {
        auto frame = makeFrame();
        drawTextPage(*frame, *page, c.progress, c.phase, fixture.font);
        expectSameFrame(*frame, *framePlacing(fixture, c.glyphs),
                        "progress " + std::to_string(c.progress) + " phase " + std::to_string(c.phase));
    }
}

TEST(TextFlyer, PagesWithoutLinesDrawNothing)
{
    FontFixture fixture;
    const auto empty = makeFrame();
    for (int32_t count : {0, -1, INT32_MIN}) {
        auto page = makePage({"AB"});
        page->lineCount = count;
        auto frame = makeFrame();
        drawTextPage(*frame, *page, 1.0f, 0.0f, fixture.font);
        expectSameFrame(*frame, *empty, "line count " + std::to_string(count));
    }
}

// At home, a 40-character line shows one pixel column of its last letter at x = 319,
// and with 40 lines the block starts above the frame and its first lines are clipped.
TEST(TextFlyer, LongLinesAndTallPagesAreClippedAtHome)
{
    FontFixture fixture;
    const std::string wide(40, 'w');
    std::vector<std::string> lines(40, "abc");
    lines[20] = wide;
    const auto page = makePage(lines);
    std::vector<Placed> home;
    for (int i = 0; i < 40; ++i) {
        for (size_t c = 0; c < lines[i].size(); ++c) {
            home.push_back({lines[i][c], static_cast<int32_t>(7 + 8 * c), 119 - 4 * 40 + 8 * i});
        }
    }
    auto frame = makeFrame();
    drawTextPage(*frame, *page, 1.0f, 0.0f, fixture.font);
    expectSameFrame(*frame, *framePlacing(fixture, home), "40 lines");
    // Line 20 stands at row 119, so frame row 120 is its glyph row 1.
    EXPECT_EQ(pixelAt(*frame, 319, 120), FontFixture::glyphPixel('w' - 'a', 1, 0));
}

// Slots filled to all 80 bytes and line counts beyond the 40 slots: the flyer reads
// no byte outside the page (the page sits at the end of its own allocation, so the
// sanitizer build reports any read past it).
TEST(TextFlyer, ReadsNothingBeyondThePage)
{
    FontFixture fixture;
    auto page = makePage({});
    std::memset(page->lines, 'x', sizeof(page->lines));
    for (int32_t count : {40, 41, 1000, INT32_MAX}) {
        page->lineCount = count;
        for (float progress : {0.0f, 0.5f, 1.0f}) {
            auto frame = makeFrame();
            drawTextPage(*frame, *page, progress, 0.25f, fixture.font);
        }
    }
    // At home with 40 full lines the 40 visible columns of every on-screen row are drawn.
    page->lineCount = 40;
    auto frame = makeFrame();
    drawTextPage(*frame, *page, 1.0f, 0.0f, fixture.font);
    EXPECT_EQ(pixelAt(*frame, 7, 0), FontFixture::glyphPixel('x' - 'a', 1, 0));
}

// Progress of 1 or more keeps every letter at home; values with no position at all
// (an infinite radius, NaN) draw nothing.
TEST(TextFlyer, ProgressOutsideItsRange)
{
    FontFixture fixture;
    const auto page = makePage({"AB", "", "C"});
    const auto home = framePlacing(fixture, {{'a', 7, 107}, {'b', 15, 107}, {'c', 7, 123}});
    const auto empty = makeFrame();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float progress;
        float phase;
        bool atHome;
    } cases[] = {{2.0f, 0.0f, true}, {1e30f, 3.0f, true}, {inf, 0.0f, false},
                 {nan, 0.0f, false}, {0.5f, inf, false},  {0.5f, nan, false}};
    for (const auto& c : cases) {
        auto frame = makeFrame();
        drawTextPage(*frame, *page, c.progress, c.phase, fixture.font);
        expectSameFrame(*frame, c.atHome ? *home : *empty, "progress " + std::to_string(c.progress));
    }
}

}  // namespace
