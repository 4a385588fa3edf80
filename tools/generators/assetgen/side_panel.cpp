#include "tools/generators/assetgen/pictures.h"

namespace {

// "VDL" in 3x5 capitals, one string per row, for the panel's lettering.
constexpr const char* lettering[5] = {
    "#.#.##..#..", "#.#.#.#.#..", "#.#.#.#.#..", "#.#.#.#.#..", ".#..##..###",
};

}  // namespace

// The twister's second face: dark blue-grey bands at the top and bottom and a
// light panel between them with dark lettering.
Picture sidePanel()
{
    constexpr int size = 16;
    Picture panel{size, size, std::vector<uint32_t>(size * size)};
    const uint32_t bandLight = rgb(0x4A, 0x55, 0x68);
    const uint32_t bandDark = rgb(0x1E, 0x24, 0x30);
    const uint32_t panelTop = rgb(0xE4, 0xE0, 0xD4);
    const uint32_t panelBottom = rgb(0xB0, 0xAC, 0xA2);
    const uint32_t ink = rgb(0x20, 0x22, 0x30);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint32_t colour;
            if (y < 3 || y > 12) {
                // Each band is lit on its upper row and darkens downward; the
                // lower band lies farther from the light.
                const int row = y < 3 ? y : y - 13;
                const double shade = y < 3 ? 1.0 : 0.85;
                colour = scaleColour(mixColour(bandLight, bandDark, row / 2.0), shade);
                // Rivets along the middle of a band, each casting a dark dot below.
                if (x % 4 == 3 && row == 1)
                    colour = scaleColour(bandLight, 1.3 * shade);
                else if (x % 4 == 3 && row == 2)
                    colour = scaleColour(bandDark, 0.7 * shade);
            } else {
                colour = mixColour(panelTop, panelBottom, (y - 3) / 9.0);
                const int lx = x - 3;
                const int ly = y - 5;
                if (lx >= 0 && lx < 11 && ly >= 0 && ly < 5 && lettering[ly][lx] == '#')
                    colour = mixColour(ink, colour, ly * 0.08);
                else if (lx >= 1 && lx < 12 && ly >= 1 && ly < 6 && lettering[ly - 1][lx - 1] == '#')
                    colour = mixColour(colour, ink, 0.25);  // a soft drop shadow
            }
            panel.pixels[size_t(y) * size + x] = colour;
        }
    }
    return panel;
}
