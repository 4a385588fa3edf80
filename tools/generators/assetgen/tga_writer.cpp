/*
 * Serialises pictures as uncompressed TGA bytes: 24-bit true colour, or 8-bit indices into a
 * 256-entry palette of 24-bit colours. Both kinds start with the same 18-byte header and store
 * rows bottom first. paletteOf collects a sorted palette of distinct colours, and indicesIn maps
 * pixels to it by binary search. indicesIn relies on the palette's first used entries being
 * sorted, as paletteOf leaves them.
 */
#include "tools/generators/assetgen/tga_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the low byte first; values above 65535 lose their high bits.
void putLe16(std::vector<uint8_t>& out, int value)
{
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t(value >> 8 & 0xFF));
}

// Blue first, as TGA stores colour; the top byte of 0x00RRGGBB is dropped.
void putBgr(std::vector<uint8_t>& out, uint32_t colour)
{
    out.push_back(uint8_t(colour & 0xFF));
    out.push_back(uint8_t(colour >> 8 & 0xFF));
    out.push_back(uint8_t(colour >> 16 & 0xFF));
}

// The fields add up to 18 bytes, the fixed TGA header size.
std::vector<uint8_t> header(int width, int height, bool palettised)
{
    std::vector<uint8_t> out;
    out.push_back(0);                    // ID length
    out.push_back(palettised ? 1 : 0);   // colour map type
    // Type 1 is uncompressed colour-mapped and type 2 is uncompressed true colour.
    out.push_back(palettised ? 1 : 2);   // image type
    putLe16(out, 0);                     // first colour map entry
    putLe16(out, palettised ? 256 : 0);  // colour map length
    out.push_back(palettised ? 24 : 0);  // colour map entry size
    putLe16(out, 0);                     // x origin
    putLe16(out, 0);                     // y origin
    putLe16(out, width);
    putLe16(out, height);
    out.push_back(palettised ? 8 : 24);  // pixel depth
    out.push_back(0);                    // descriptor: bottom row first
    return out;
}

}  // namespace

std::vector<uint8_t> trueColourTga(int width, int height, const std::vector<uint32_t>& pixels, Footer footer)
{
    std::vector<uint8_t> out = header(width, height, false);
    // Rows go out from the bottom to match the header's descriptor of 0.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            putBgr(out, pixels[size_t(y) * width + x]);
    if (footer == Footer::tga2) {
        // No extension area and no developer directory, then the signature.
        for (int i = 0; i < 8; ++i)
            out.push_back(0);
        // sizeof counts the terminating NUL, so the footer is 8 zero bytes plus 18 signature
        // bytes.
        const char signature[] = "TRUEVISION-XFILE.";
        out.insert(out.end(), signature, signature + sizeof signature);
    }
    return out;
}

std::vector<uint8_t> palettisedTga(int width, int height, const Palette& palette, const std::vector<uint8_t>& indices)
{
    std::vector<uint8_t> out = header(width, height, true);
    // All 256 entries are written to match the colour map length in the header, unused ones as
    // black.
    for (uint32_t colour : palette)
        putBgr(out, colour);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            out.push_back(indices[size_t(y) * width + x]);
    return out;
}

Palette paletteOf(const std::vector<std::vector<uint32_t>>& pictures, int* used)
{
    std::vector<uint32_t> colours;
    for (const auto& picture : pictures)
        colours.insert(colours.end(), picture.begin(), picture.end());
    // Sorting and removing duplicates give a palette that depends only on the set of colours, not
    // on pixel order.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    // More than 256 distinct colours can't be indexed by a byte, so the generator exits with
    // status 1.
    if (colours.size() > 256) {
        std::fprintf(stderr, "assetgen: %zu colours do not fit a palette\n", colours.size());
        std::exit(1);
    }
    Palette palette{};
    std::copy(colours.begin(), colours.end(), palette.begin());
    *used = int(colours.size());
    return palette;
}

std::vector<uint8_t> indicesIn(const Palette& palette, int used, const std::vector<uint32_t>& picture)
{
    std::vector<uint8_t> indices;
    for (uint32_t colour : picture) {
        // The binary search finds the exact entry when every pixel's colour is in the palette, as
        // it is when the palette was built from these pixels.
        const auto at = std::lower_bound(palette.begin(), palette.begin() + used, colour);
        indices.push_back(uint8_t(at - palette.begin()));
    }
    return indices;
}
