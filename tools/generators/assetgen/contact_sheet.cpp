/*
 * Builds a contact sheet PNG from a data folder. It decodes the logo, roto, side, font sheet and
 * eight twister TGA files, splits pages.txt into pages, and lays all of them out on one canvas
 * filled with the paper colour. Canvas clips every pixel it sets, blit scales by repeating pixels,
 * and text reads glyphs out of the decoded font sheet. writePng then packs the canvas as an RGB
 * PNG with a single IDAT chunk.
 */
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/font_sheet.h"
#include "assets/image.h"
#include "assets/text_pages.h"
#include "tools/generators/assetgen/pictures.h"

// Draws every built-in picture, scaled up without smoothing, and every page
// set in the font, into one PNG, so that a person can judge them at a glance.

namespace {

constexpr uint32_t paper = 0x303438;

struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;

    void fill(int x, int y, int w, int h, uint32_t colour)
    {
        // Pixels outside the canvas are skipped, so callers may draw past its edges.
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (i >= 0 && i < width && j >= 0 && j < height) pixels[size_t(j) * width + i] = colour;
    }

    void blit(const Image& image, int x, int y, int scale)
    {
        // Scaling is nearest-neighbour: destination pixel (i, j) reads source pixel (i / scale, j
        // / scale), and the top byte is masked off so alpha never reaches the canvas.
        for (int j = 0; j < image.height * scale; ++j)
            for (int i = 0; i < image.width * scale; ++i)
                fill(x + i, y + j, 1, 1, image.pixels[size_t(j / scale) * image.width + i / scale] & 0xFFFFFF);
    }

    // Text with the sheet's glyphs, read straight from the decoded sheet.
    void text(const Image& sheet, int x, int y, const char* line, int scale)
    {
        for (int c = 0; line[c] != 0; ++c) {
            char ch = line[c];
            // Upper case folds to lower case before the lookup. A space, or any character missing
            // from fontCharacterMap, leaves its 8-pixel cell blank but still advances the pen.
            if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
            const char* at = ch == ' ' ? nullptr : std::strchr(fontCharacterMap, ch);
            if (at == nullptr || ch == 0) continue;
            const int glyph = int(at - fontCharacterMap);
            for (int j = 0; j < 8 * scale; ++j)
                for (int i = 0; i < 8 * scale; ++i) {
                    // Glyph g sits in columns 8g to 8g+7 of the sheet's top eight rows, and zero
                    // pixels count as transparent so the paper shows through.
                    const uint32_t p = sheet.pixels[size_t(j / scale) * sheet.width + glyph * 8 + i / scale];
                    if (p != 0) fill(x + (8 * c) * scale + i, y + j, 1, 1, p);
                }
        }
    }
};

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putBe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    putBe32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length.
    putBe32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

bool writePng(const Canvas& canvas, const std::string& path)
{
    std::vector<uint8_t> raw;
    for (int y = 0; y < canvas.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < canvas.width; ++x) {
            const uint32_t p = canvas.pixels[size_t(y) * canvas.width + x];
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    // Level 9 compression is used, with the whole image in one IDAT chunk.
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    putBe32(header, uint32_t(canvas.width));
    putBe32(header, uint32_t(canvas.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(out);
}

bool decode(Image& image, const std::string& folder, const char* name)
{
    const std::vector<uint8_t> bytes = readFile(folder + "/" + name);
    const char* error = image.decodeTga(bytes.data(), uint32_t(bytes.size()));
    if (error != nullptr) std::fprintf(stderr, "contact-sheet: %s: %s\n", name, error);
    return error == nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact-sheet <data folder> <output.png>\n");
        return 2;
    }
    const std::string folder = argv[1];
    Image logo, roto, side, sheet, twister[8];
    // The && chain stops at the first file that fails to decode, and decode has already printed
    // that file's name and reason.
    bool ok = decode(logo, folder, "logo.tga") && decode(roto, folder, "roto.tga") &&
              decode(side, folder, "side.tga") && decode(sheet, folder, "font.tga");
    for (int i = 0; i < 8 && ok; ++i)
        ok = decode(twister[i], folder, ("twister" + std::to_string(i) + ".tga").c_str());
    if (!ok) return 1;
    std::vector<uint8_t> text = readFile(folder + "/pages.txt");
    // The terminating zero lets splitPages read the bytes as a C string.
    text.push_back(0);
    splitPages(reinterpret_cast<const char*>(text.data()));

    const int margin = 16;
    const int pageColumns = 4;
    // This rounds up: 9 pages in 4 columns need 3 rows.
    const int pageRows = (int(pageCount) + pageColumns - 1) / pageColumns;
    Canvas canvas{1280 + 2 * margin, 0, {}};
    const int fontTop = margin + 480 + margin;
    const int twisterTop = fontTop + 2 * 64 + margin;
    const int pagesTop = twisterTop + 96 + margin;
    // With a margin of 16, fontTop is 512, twisterTop is 656, pagesTop is 768, and each page row
    // adds 256.
    canvas.height = pagesTop + pageRows * (240 + margin);
    canvas.pixels.assign(size_t(canvas.width) * canvas.height, paper);

    canvas.blit(logo, margin, margin, 2);
    // The right column starts past the 640-pixel-wide area kept for the logo.
    const int right = margin + 640 + margin;
    canvas.blit(roto, right, margin, 8);
    canvas.blit(side, right + 128 + margin, margin, 8);
    // The tile repeated as the floor shows it.
    for (int ty = 0; ty < 6; ++ty)
        for (int tx = 0; tx < 18; ++tx)
            canvas.blit(roto, right + tx * 32, margin + 128 + margin + ty * 32, 2);

    // The sheet's glyph band, split in two rows at four times its size.
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 28 * 8 * 4; ++i)
                canvas.fill(margin + i, fontTop + half * 64 + j, 1, 1,
                            sheet.pixels[size_t(j / 4) * sheet.width + half * 224 + i / 4]);
    // Twister slots are 96 pixels plus a margin apart, and the label goes in the ninth slot.
    for (int i = 0; i < 8; ++i)
        canvas.blit(twister[i], margin + i * (96 + margin), twisterTop, 6);
    canvas.text(sheet, margin + 8 * (96 + margin), twisterTop + 40, "TWISTER FRAMES 0 TO 7", 2);

    // Each page as the frame shows it with every letter at home.
    for (uint32_t n = 0; n < pageCount; ++n) {
        // Pages in one row touch with no margin between them, and the alternating backgrounds set
        // neighbours apart.
        const int px = margin + int(n % pageColumns) * (320 + 0);
        const int py = pagesTop + int(n / pageColumns) * (240 + margin);
        canvas.fill(px, py, 320, 240, (n % 2) != 0 ? 0x101418 : 0x181C22);
        const TextPage& page = pages[n];
        // This centres the block of 8-pixel lines on row 119: 5 lines give a top of 99, so the
        // block spans rows 99 to 138.
        const int top = 119 - 4 * page.lineCount;
        for (int i = 0; i < page.lineCount; ++i)
            canvas.text(sheet, px + 7, py + top + 8 * i, page.lines[i], 1);
    }
    // The exit status is 0 on success, 1 for any decode or write failure, and 2 for wrong usage.
    return writePng(canvas, argv[2]) ? 0 : 1;
}
