#include <algorithm>
#include <cmath>

#include "tools/generators/assetgen/pictures.h"

// A square blue-grey tile with a two-pixel bevel lit from the top left, set in
// a dark groove, so that the endless floor reads as tiles.
Picture rotoTile()
{
    constexpr int size = 16;
    Picture tile{size, size, std::vector<uint32_t>(size * size)};
    const uint32_t groove = rgb(0x26, 0x2D, 0x38);
    const uint32_t faceLight = rgb(0x7C, 0x8C, 0xA4);
    const uint32_t faceDark = rgb(0x56, 0x64, 0x7A);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int far = size - 1;
            const int ring = std::min({x, y, far - x, far - y});
            // Along a bevel, light falls off away from the top-left corner.
            const double along = double(x + y) / (2.0 * far);
            uint32_t colour;
            if (ring == 0) {
                // Where the grooves cross lies deepest; the far lip of a groove
                // faces the light a little.
                if (x == 0 && y == 0)
                    colour = scaleColour(groove, 0.75);
                else if (x == far || y == far)
                    colour = mixColour(groove, faceDark, 0.25);
                else
                    colour = groove;
            } else if (x == 1 && y == 1) {
                colour = rgb(0xD8, 0xE2, 0xEE);  // the corner that catches the light
            } else if (ring <= 2) {
                // The mitre: a pixel belongs to the edge it is nearest to.
                const bool lit = std::min(x, y) <= std::min(far - x, far - y);
                const uint32_t top = ring == 1 ? rgb(0xB4, 0xC2, 0xD4) : rgb(0x96, 0xA6, 0xBC);
                const uint32_t low = ring == 1 ? rgb(0x34, 0x3E, 0x4E) : rgb(0x46, 0x52, 0x66);
                colour =
                    lit ? mixColour(top, scaleColour(top, 0.86), along) : mixColour(scaleColour(low, 1.2), low, along);
            } else {
                colour = mixColour(faceLight, faceDark, std::round(along * 11) / 11);
                colour = scaleColour(colour, 1.0 + 0.02 * std::round(2.0 * noise(x, y, 7)));
            }
            tile.pixels[size_t(y) * size + x] = colour;
        }
    }
    return tile;
}
