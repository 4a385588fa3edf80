/*
 * Builds the square pictures the icon generator writes. shrinkSquare averages whole blocks of a
 * larger picture, enlarge repeats each pixel as a block, and pixelsAsSvg turns a picture into runs
 * of rectangles. All three read and write IconPicture pixels in row-major order, with pixel (x, y)
 * at index y * size + x.
 */
#include "tools/generators/icongen/icon_pictures.h"

#include <cstdio>

IconPicture shrinkSquare(const uint32_t* pixels, int32_t width, int32_t left, int32_t top, int32_t cropSize,
                         int32_t size)
{
    // Integer division: cropSize 96 and size 16 give 6, so each icon pixel averages a 6 x 6 block
    // of 36 source pixels. Any remainder at the right and bottom would be left out.
    const int32_t factor = cropSize / size;
    const uint32_t blockPixels = static_cast<uint32_t>(factor * factor);
    IconPicture icon{size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            uint32_t sums[3] = {};
            for (int32_t by = 0; by < factor; ++by) {
                // Points at source row top + y * factor + by, column left + x * factor; `width` is
                // the row stride of the source picture.
                const uint32_t* row = pixels + static_cast<size_t>(top + y * factor + by) * width + left + x * factor;
                for (int32_t bx = 0; bx < factor; ++bx) {
                    // Only red, green and blue are summed; the top byte of each source pixel plays
                    // no part.
                    sums[0] += (row[bx] >> 16) & 0xFF;
                    sums[1] += (row[bx] >> 8) & 0xFF;
                    sums[2] += row[bx] & 0xFF;
                }
            }
            uint32_t mean = 0;
            for (uint32_t sum : sums) {
                // Each pass shifts the earlier channels up 8 bits, so red, green, blue land as
                // 0x00RRGGBB. Adding blockPixels / 2 rounds to nearest: a sum of 100 over 36
                // pixels gives (100 + 18) / 36 = 3, not 2.
                mean = (mean << 8) | ((sum + blockPixels / 2) / blockPixels);
            }
            icon.pixels[static_cast<size_t>(y) * size + x] = mean;
        }
    }
    return icon;
}

IconPicture enlarge(const IconPicture& icon, int32_t factor)
{
    const int32_t size = icon.size * factor;
    IconPicture big{size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // Nearest neighbour by integer division: with factor 2, big pixel x 5 reads icon pixel
            // x 2.
            big.pixels[static_cast<size_t>(y) * size + x] =
                icon.pixels[static_cast<size_t>(y / factor) * icon.size + x / factor];
        }
    }
    return big;
}

std::string pixelsAsSvg(const IconPicture& icon)
{
    // One buffer is reused for the header and for every rectangle line.
    char line[160];
    std::snprintf(line, sizeof line,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                  "shape-rendering=\"crispEdges\">\n",
                  icon.size, icon.size, icon.size, icon.size);
    std::string svg = line;
    for (int32_t y = 0; y < icon.size; ++y) {
        const uint32_t* row = icon.pixels.data() + static_cast<size_t>(y) * icon.size;
        // x advances by the run length at the end of the body, not in the loop header.
        for (int32_t x = 0; x < icon.size;) {
            int32_t run = 1;
            // Counts equal pixels to the right, stopping at the row's end: a row of 32 pixels in
            // one colour becomes one rectangle 32 wide.
            while (x + run < icon.size && row[x + run] == row[x]) {
                ++run;
            }
            std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n", x,
                          y, run, row[x] & 0xFFFFFFu);
            svg += line;
            x += run;
        }
    }
    return svg + "</svg>\n";
}
