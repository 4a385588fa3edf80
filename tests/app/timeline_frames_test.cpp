/*
 * Checks the frames composeFrame draws at chosen times against the logo image, against each other,
 * against drawMainPart and the bare effects, and against fixed checksums. The fixture builds the
 * assets once for the suite. frameAt fills the buffer with 0xA5 bytes and reseeds the generator to
 * 1 before each frame, so a frame depends only on its time and any stale pixel shows as a
 * mismatch. Two buffers, frame and other, let a test set one time against another or against a
 * picture built by hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/build_assets.h"
#include "app/built_in_effects.h"
#include "app/main_part.h"
#include "app/timeline.h"
#include "assets/image.h"
#include "assets/text_pages.h"
#include "base/random.h"
#include "render/bitmap_font.h"
#include "render/rotozoomer.h"
#include "render/row_bands.h"
#include "render/twister.h"

namespace {

class TimelineFrames : public ::testing::Test {
protected:
    // buildAssetsOnce returns null on success; anything else stops the suite before a frame is
    // drawn.
    static void SetUpTestSuite() { ASSERT_EQ(buildAssetsOnce(), nullptr); }

    // One pass of the main loop at `elapsedMs`, with a fresh generator for the static,
    // over what an earlier pass left: composeFrame starts from black itself.
    static const FrameBuffer& frameAt(int32_t elapsedMs, FrameBuffer& frame)
    {
        // Makes any pixel that composeFrame leaves unwritten differ from what a clean frame would
        // hold.
        std::memset(frame.pixels, 0xA5, sizeof frame.pixels);
        // Reseeding makes the static repeat, which the interlude's first greys and its checksum
        // depend on.
        randomState() = 1;
        composeFrame(frame, elapsedMs);
        return frame;
    }

    static bool sameAsLogo(const FrameBuffer& frame)
    {
        return std::memcmp(frame.pixels, logoImage.pixels, sizeof frame.pixels) == 0;
    }

    // A static pixel is a grey from 0 to 63 with the same value in all four bytes. For example
    // 0x29292929 (41) passes, while 0x00292929 and 0x40404040 fail.
    static bool isStatic(const FrameBuffer& frame)
    {
        for (const uint32_t p : frame.pixels) {
            if (p != (p & 63) * 0x01010101u) {
                return false;
            }
        }
        return true;
    }

    FrameBuffer frame{};
    FrameBuffer other{};
};

uint64_t checksum(const FrameBuffer& frame)
{
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the pixels' bytes, little end first
    for (const uint32_t p : frame.pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((p >> shift) & 255)) * 0x100000001b3ull;
        }
    }
    return hash;
}

TEST_F(TimelineFrames, LogoStandsWhereTheFadeEndsAndBeforeTheBlurShows)
{
    // Weight 1 moves no byte; strengths below 8 move no tap by a whole pixel.
    for (const int32_t ms : {762, 764, 1530, 2530, 2531, 2537}) {
        EXPECT_TRUE(sameAsLogo(frameAt(ms, frame))) << ms;
    }
    // 765 starts the keyed fade row, so the frame leaves the logo.
    EXPECT_FALSE(sameAsLogo(frameAt(765, frame)));
    // At 3000 the blurred-logo row's blur is strong enough to move pixels.
    EXPECT_FALSE(sameAsLogo(frameAt(3000, frame)));
}

TEST_F(TimelineFrames, KeyedFlashLeavesPixelsWithLittleBlueAlone)
{
    frameAt(765, frame);
    int flashed = 0;
    for (int i = 0; i < framePixelCount; ++i) {
        const uint32_t logo = logoImage.pixels[i];
        // The low byte is blue; a logo pixel with blue below 32 must come through the keyed flash
        // unchanged.
        if ((logo & 0xE0) == 0) {
            ASSERT_EQ(frame.pixels[i], logo) << i;
        } else if (frame.pixels[i] != logo) {
            ++flashed;
        }
    }
    // Guards against a flash that changes nothing, which would still pass the loop above.
    EXPECT_GT(flashed, 1000);
}

TEST_F(TimelineFrames, SecondFadeRepeatsTheFirstAndTheCaptionComesAfter4100)
{
    // 4100 starts row 3, and its frame must equal row 0's frame at 0.
    EXPECT_EQ(std::memcmp(frameAt(4100, frame).pixels, frameAt(0, other).pixels, sizeof frame.pixels), 0);
    // Where the frame is not near white, so that the light letters show.
    for (const int32_t t : {400, 764, 1200, 1529}) {
        frameAt(4100 + t, frame);
        frameAt(t, other);
        int captionPixels = 0;
        for (int i = 0; i < framePixelCount; ++i) {
            const int y = i / frameWidth;
            // Only rows 187 to 194, where the caption is drawn, may differ; elsewhere the second
            // fade must match the first pixel for pixel.
            if (y < 187 || y > 194) {
                ASSERT_EQ(frame.pixels[i], other.pixels[i]) << "t " << t << " pixel " << i;
            } else {
                captionPixels += frame.pixels[i] != other.pixels[i];
            }
        }
        EXPECT_GT(captionPixels, 0) << t;
    }
}

TEST_F(TimelineFrames, CaptionRestsAtHomeFromSixSeconds)
{
    std::memcpy(other.pixels, logoImage.pixels, sizeof other.pixels);
    // The caption's resting picture, built by hand: "presents" drawn on the logo, one glyph every
    // 16 pixels from x 100 at y 187.
    for (int j = 0; j < 8; ++j) {
        font->drawGlyph(other, 100 + 16 * j, 187, static_cast<uint8_t>("presents"[j]));
    }
    EXPECT_EQ(std::memcmp(frameAt(6000, frame).pixels, other.pixels, sizeof frame.pixels), 0);
}

// At 8200 no opening row draws, and the frame must be black.
TEST_F(TimelineFrames, OpeningEndsAllBlackAt8200)
{
    frameAt(8200, frame);
    for (int i = 0; i < framePixelCount; ++i) {
        ASSERT_EQ(frame.pixels[i], 0u) << i;
    }
}

TEST_F(TimelineFrames, MosaicInEndsBefore9000)
{
    for (const int32_t ms : {8996, 8999, 9000, 12000}) {
        std::memset(other.pixels, 0, sizeof other.pixels);
        // drawMainPart takes time since the main part began 8200 ms in, so 8996 becomes 796.
        drawMainPart(other, static_cast<uint32_t>(ms - 8200));
        EXPECT_EQ(std::memcmp(frameAt(ms, frame).pixels, other.pixels, sizeof frame.pixels), 0) << ms;
    }
}

TEST_F(TimelineFrames, StaticCoversExactlyTheInterlude)
{
    const struct {
        int32_t elapsedMs;
        bool noise;
    } cases[] = {{233200, false}, {233201, true}, {253199, true}, {253200, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isStatic(frameAt(c.elapsedMs, frame)), c.noise) << c.elapsedMs;
    }
    frameAt(233201, frame);
    // The first five greys of the frame, pinning the static's sequence from a generator seeded
    // with 1.
    const uint32_t firstGreys[] = {41, 35, 62, 4, 33};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frame.pixels[i], firstGreys[i] * 0x01010101u) << i;
    }
}

TEST_F(TimelineFrames, WithoutPagesTheMainPartShowsNoText)
{
    // With the 15 built-in pages, 38200 shows a page at home, so the frame differs from the bare
    // effects.
    ASSERT_EQ(pageCount, 15u);
    std::memset(other.pixels, 0, sizeof other.pixels);
    // 30000 is the main part's own time at 38200 elapsed.
    drawRotozoomer(other, 30000);
    drawTwister(other, 30000);
    darkenRowBands(other);
    EXPECT_NE(std::memcmp(frameAt(38200, frame).pixels, other.pixels, sizeof frame.pixels), 0);
    splitPages("");
    ASSERT_EQ(pageCount, 0u);
    frameAt(38200, frame);
    // Restores the built-in pages before the expectation, so later tests see 15 pages even if it
    // fails.
    splitBuiltInPages();
    EXPECT_EQ(std::memcmp(frame.pixels, other.pixels, sizeof frame.pixels), 0);
}

// Each from a reviewed render; any change of a single pixel changes the sum.
TEST_F(TimelineFrames, GoldenChecksumPerSceneKind)
{
    const struct {
        int32_t elapsedMs;
        const char* scene;
        uint64_t sum;
    } cases[] = {
        {300, "white fade", 0x773eff985dc0cbc6ull},
        {1000, "keyed white fade", 0x405381638c94a598ull},
        {3500, "blurred logo", 0x7245c02f3ddb6d11ull},
        {7800, "blur, caption and break-up", 0x793b3cdf9362c525ull},
        {8500, "main part through the mosaic-in", 0x664b00d770d7e0a5ull},
        {29200, "main part, page in flight", 0xb2603287633c64caull},
        {38200, "main part, page at home", 0x512ffe9f50a54095ull},
        {240000, "interlude", 0x718b178ce86275ddull},
    };
    for (const auto& c : cases) {
        // On a mismatch, the message prints the new sum in a form that can be copied straight into
        // the table.
        EXPECT_EQ(checksum(frameAt(c.elapsedMs, frame)), c.sum)
            << c.scene << " at " << c.elapsedMs << " ms: 0x" << std::hex << checksum(frame) << "ull";
    }
}

}  // namespace
