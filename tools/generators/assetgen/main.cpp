/*
 * Command-line entry point that writes each generated asset into the one folder given as its only
 * argument. The roto tile, logo and font sheet become true-colour TGAs, with the logo written
 * without a footer. The side panel becomes a palettised TGA with its own palette, and the page
 * text is written as raw bytes. The portrait frames become palettised TGAs that share one palette.
 * Each write is attempted even after an earlier one fails; the exit status is 1 if any failed and
 * 2 on wrong usage.
 */
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/generators/assetgen/pictures.h"
#include "tools/generators/assetgen/tga_writer.h"

namespace {

// Checking the stream once after writing catches both a failed open and a failed write.
bool writeFile(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The palette is built from this picture alone; its unused entries stay black.
std::vector<uint8_t> palettised(const Picture& picture)
{
    int used = 0;
    const Palette palette = paletteOf({picture.pixels}, &used);
    return palettisedTga(picture.width, picture.height, palette, indicesIn(palette, used, picture.pixels));
}

}  // namespace

// Writes every built-in picture and the page text into the given folder.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Each result is combined with &=, so one failure doesn't stop the remaining files.
    bool ok = true;

    const Picture roto = rotoTile();
    ok &= writeFile(folder, "roto.tga", trueColourTga(roto.width, roto.height, roto.pixels, Footer::tga2));
    ok &= writeFile(folder, "side.tga", palettised(sidePanel()));

    const std::string text = pageText();
    ok &= writeFile(folder, "pages.txt", std::vector<uint8_t>(text.begin(), text.end()));

    const Picture logo = logoPicture();
    ok &= writeFile(folder, "logo.tga", trueColourTga(logo.width, logo.height, logo.pixels, Footer::none));
    const Picture sheet = fontSheetPicture();
    ok &= writeFile(folder, "font.tga", trueColourTga(sheet.width, sheet.height, sheet.pixels, Footer::tga2));

    // The portrait frames share one palette so that the twister can swap them.
    const std::vector<Picture> frames = twisterFrames();
    // One palette over every frame makes an index mean the same colour in each frame. The 16 by 16
    // size passed below must match the frames.
    std::vector<std::vector<uint32_t>> all;
    for (const Picture& frame : frames)
        all.push_back(frame.pixels);
    int used = 0;
    const Palette shared = paletteOf(all, &used);
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string name = "twister" + std::to_string(i) + ".tga";
        ok &= writeFile(folder, name.c_str(), palettisedTga(16, 16, shared, indicesIn(shared, used, frames[i].pixels)));
    }
    return ok ? 0 : 1;
}
