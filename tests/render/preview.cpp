// Writes one main-part-like frame (plane, bar, bands, a page of text in flight) drawn
// with simple made-up textures and font, as a binary PPM, for looking at the renderer.
// Usage: render_preview out.ppm [t]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "font_fixture.h"
#include "render/row_bands.h"
#include "render/rotozoomer.h"
#include "render/text_flyer.h"
#include "render/twister.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        // A missing argument returns 2, while file errors below return 1.
        std::fprintf(stderr, "usage: %s out.ppm [t]\n", argv[0]);
        return 2;
    }
    // The default time is used when no second argument is given; atoi turns a non-numeric argument
    // into 0.
    const int32_t t = argc > 2 ? std::atoi(argv[2]) : 4321;

    std::vector<uint32_t> roto(256);
    std::vector<uint32_t> side(256);
    std::vector<std::vector<uint32_t>> mains(8, std::vector<uint32_t>(256));
    for (uint32_t r = 0; r < 16; ++r) {
        for (uint32_t c = 0; c < 16; ++c) {
            // Alternates two colours in 4-by-4 texel squares, so rotation and zoom show plainly.
            const bool check = ((r / 4) + (c / 4)) % 2 == 0;
            roto[r * 16 + c] = check ? 0x003060C0u : 0x00E0A040u;
            side[r * 16 + c] = (c == 0 || c == 15 || r % 8 == 0) ? 0x00FFFFFFu : 0x0040C040u;
            for (uint32_t k = 0; k < 8; ++k) {
                // The eight twister textures carry diagonal stripes with a period of 6, each
                // shifted by 2k, so neighbouring textures can be told apart.
                mains[k][r * 16 + c] = ((c + r + 2 * k) % 6 < 3) ? 0x00FF4040u : 0x00FFE0E0u;
            }
        }
    }
    const uint32_t* mainTextures[8];
    for (int k = 0; k < 8; ++k) {
        mainTextures[k] = mains[k].data();
    }

    FontFixture fixture;
    for (uint32_t& pixel : fixture.sheet) {
        pixel = pixel == 0 ? 0 : 0x00FFFF00u;  // yellow glyph blocks over the key colour
    }
    auto page = std::make_unique<TextPage>();
    // Zeroing the whole page first leaves every unused line and character slot at zero.
    std::memset(page.get(), 0, sizeof(TextPage));
    const char* lines[] = {"cracked by vardelune", "", "again!", "the plane turns, the bar twists"};
    page->lineCount = 4;
    for (int i = 0; i < 4; ++i) {
        std::strcpy(page->lines[i], lines[i]);
    }

    auto frame = std::make_unique<FrameBuffer>();
    // The order matters: the rotozoomer writes every pixel, the twister draws over it, the bands
    // darken rows, and the text goes last so it is never darkened.
    drawRotozoomer(*frame, t, roto.data());
    drawTwister(*frame, t, mainTextures, side.data());
    darkenRowBands(*frame);
    // The flight time scales t by 0.00125, so the default 4321 gives about 5.4.
    drawTextPage(*frame, *page, 0.85f, static_cast<float>(t * 0.00125), fixture.font);

    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    // The binary PPM header gives width, height and a maximum of 255, and row-major RGB triplets
    // follow. Each triplet takes bits 23–16, 15–8 and 7–0, and the top byte is dropped.
    std::fprintf(out, "P6\n%d %d\n255\n", frameWidth, frameHeight);
    for (uint32_t pixel : frame->pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, out);
    }
    // Returns 1 when fclose fails, so write errors that only surface when the file is flushed are
    // still reported.
    return std::fclose(out) == 0 ? 0 : 1;
}
