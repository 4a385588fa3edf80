#include "tools/generators/icongen/icon_file.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// BITMAPINFOHEADER, then the pixels as B, G, R, A rows from the bottom up, then the
// AND mask (1 bit a pixel, rows padded to 32 bits, all clear: nothing transparent).
// The header's height counts both, the colour rows and the mask's.
std::vector<uint8_t> bitmapImage(const IconPicture& picture)
{
    const uint32_t size = static_cast<uint32_t>(picture.size);
    const uint32_t maskRowBytes = (size + 31) / 32 * 4;
    std::vector<uint8_t> out;
    put32(out, 40);
    put32(out, size);
    put32(out, size * 2);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, 0);   // BI_RGB
    put32(out, size * size * 4 + size * maskRowBytes);
    for (int field = 0; field < 4; ++field) {
        put32(out, 0);  // resolution, palette: none
    }
    for (uint32_t y = size; y-- > 0;) {
        for (uint32_t x = 0; x < size; ++x) {
            put32(out, picture.pixels[y * size + x] | 0xFF000000u);
        }
    }
    out.resize(out.size() + size * maskRowBytes, 0);
    return out;
}

}  // namespace

std::vector<uint8_t> iconFile(const std::vector<IconPicture>& pictures, int32_t pngFrom,
                              const std::function<std::vector<uint8_t>(const IconPicture&)>& png)
{
    std::vector<std::vector<uint8_t>> images;
    for (const IconPicture& picture : pictures) {
        images.push_back(picture.size >= pngFrom ? png(picture) : bitmapImage(picture));
    }
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<uint32_t>(pictures.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // 256 is written as 0 in the entry's one byte.
        const uint8_t side = static_cast<uint8_t>(pictures[i].size & 0xFF);
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);  // colours: not a palette image
        out.push_back(0);
        put16(out, 1);   // planes
        put16(out, 32);  // bits a pixel
        put32(out, static_cast<uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::vector<uint8_t>& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}
