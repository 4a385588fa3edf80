// icongen: the menu icons (hicolor theme sizes 16 to 256 and a scalable one) from the
// logo the intro shows, written under FOLDER/hicolor/, and the same pictures as the
// Windows programs' icon file, ICON.ico.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/embedded.h"
#include "assets/image.h"
#include "media/image_files.h"
#include "tools/generators/icongen/icon_file.h"
#include "tools/generators/icongen/icon_pictures.h"

namespace {

const char iconName[] = "cracked-by-vardelune";

// The first letters of the logo's word, chrome and shadow; 96 divides by 2, 3, 4
// and 6, so the small sizes are whole-block means of the same square.
constexpr int32_t cropLeft = 12;
constexpr int32_t cropTop = 68;
constexpr int32_t cropSize = 96;
// 22 does not divide 96: the 88-pixel square with the same centre.
constexpr int32_t narrowCropSize = 88;

// The 32-pixel icon drawn at whole multiples for the large sizes, since shrinking
// to 64, 128 or 256 is no whole factor of the square.
constexpr int32_t enlargedFrom = 32;

struct IconSize {
    int32_t size;
    int32_t cropSize;  // shrunk from a square of this size; 0: enlarged
    int32_t enlarge;   // times the 32-pixel icon
};

// clang-format off
constexpr IconSize iconSizes[] = {
    {16,  cropSize,       0},
    {22,  narrowCropSize, 0},
    {24,  cropSize,       0},
    {32,  cropSize,       0},
    {48,  cropSize,       0},
    {64,  0,              2},
    {128, 0,              4},
    {256, 0,              8},
};
// clang-format on

// Windows has no 22-pixel size; from 64 up the pictures are stored as PNG.
constexpr int32_t windowsSkips = 22;
constexpr int32_t windowsPngFrom = 64;

bool writeFile(const std::filesystem::path& path, const void* data, size_t size)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen FOLDER ICON.ico\n");
        return 2;
    }
    Image logo;
    const EmbeddedFile logoFile = embeddedFile(EmbeddedName::logo);
    if (const char* why = logo.decodeTga(logoFile.data, logoFile.length)) {
        std::fprintf(stderr, "icongen: %s\n", why);
        return 1;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const auto crop = [&logo](int32_t squareSize, int32_t size) {
        const int32_t inset = (cropSize - squareSize) / 2;
        return shrinkSquare(logo.pixels, logo.width, cropLeft + inset, cropTop + inset, squareSize, size);
    };
    const IconPicture base = crop(cropSize, enlargedFrom);
    std::vector<IconPicture> windowsPictures;
    for (const IconSize& entry : iconSizes) {
        const IconPicture icon = entry.enlarge != 0 ? enlarge(base, entry.enlarge) : crop(entry.cropSize, entry.size);
        if (entry.size != windowsSkips) windowsPictures.push_back(icon);
        const std::vector<uint8_t> png = encodePng(icon.pixels.data(), icon.size, icon.size);
        const std::string folder = std::to_string(entry.size) + "x" + std::to_string(entry.size);
        if (!writeFile(theme / folder / "apps" / (std::string(iconName) + ".png"), png.data(), png.size())) {
            return 1;
        }
    }
    const std::string svg = pixelsAsSvg(base);
    if (!writeFile(theme / "scalable" / "apps" / (std::string(iconName) + ".svg"), svg.data(), svg.size())) {
        return 1;
    }
    const std::vector<uint8_t> ico = iconFile(windowsPictures, windowsPngFrom, [](const IconPicture& icon) {
        return encodePng(icon.pixels.data(), icon.size, icon.size);
    });
    return writeFile(argv[2], ico.data(), ico.size()) ? 0 : 1;
}
