/*
 * Decodes each embedded picture into its global Image, builds the font from the decoded font sheet
 * and splits the embedded page text, stopping at the first refusal. Each refusal message is
 * written into one shared buffer, so it holds only until the next refusal. buildAssetsOnce wraps
 * buildAssets with a flag that is set only on success.
 */
#include "app/build_assets.h"

#include <cstdio>

#include "assets/embedded.h"
#include "assets/image.h"
#include "assets/text_pages.h"
#include "render/bitmap_font.h"

namespace {

// Every refusal shares these 160 bytes: snprintf cuts a longer message short, and each new refusal
// overwrites the previous one.
char failure[160];

// The built-in pictures are fixed, so a refusal means a broken build; the effects
// would read a picture that is not there, so the caller stops instead.
const char* decodeBuiltIn(Image& image, EmbeddedName name, const char* fileName)
{
    const EmbeddedFile file = embeddedFile(name);
    // decodeTga returns null on success, or else its own reason, which is put into the message
    // after the file name.
    const char* refusal = image.decodeTga(file.data, file.length);
    if (refusal == nullptr) return nullptr;
    std::snprintf(failure, sizeof(failure), "built-in picture %s refused: %s", fileName, refusal);
    return failure;
}

// Pairs a global picture with its embedded data and the file name for the message; image is a
// reference, so decoding fills the global itself.
struct Texture {
    Image& image;
    EmbeddedName name;
    const char* fileName;
};

}  // namespace

void splitBuiltInPages()
{
    // The embedded text is followed by a zero byte.
    splitPages(reinterpret_cast<const char*>(embeddedFile(EmbeddedName::pages).data));
}

const char* buildAssets()
{
    if (const char* why = decodeBuiltIn(fontSheet, EmbeddedName::font, "font.tga")) return why;
    // The font is built from the sheet decoded just above, so that decode must succeed first.
    font = buildFont(fontSheet);
    if (font == nullptr) return "out of memory for the font";
    if (const char* why = decodeBuiltIn(logoImage, EmbeddedName::logo, "logo.tga")) return why;
    splitBuiltInPages();
    const Texture textures[] = {
        {rotoTexture, EmbeddedName::roto, "roto.tga"},
        {twisterTextures[0], EmbeddedName::twister0, "twister0.tga"},
        {twisterTextures[1], EmbeddedName::twister1, "twister1.tga"},
        {twisterTextures[2], EmbeddedName::twister2, "twister2.tga"},
        {twisterTextures[3], EmbeddedName::twister3, "twister3.tga"},
        {twisterTextures[4], EmbeddedName::twister4, "twister4.tga"},
        {twisterTextures[5], EmbeddedName::twister5, "twister5.tga"},
        {twisterTextures[6], EmbeddedName::twister6, "twister6.tga"},
        {twisterTextures[7], EmbeddedName::twister7, "twister7.tga"},
        {twisterSideTexture, EmbeddedName::side, "side.tga"},
    };
    // Decoded in table order; the first refusal returns at once and leaves the later textures
    // undecoded.
    for (const Texture& texture : textures) {
        if (const char* why = decodeBuiltIn(texture.image, texture.name, texture.fileName)) return why;
    }
    return nullptr;
}

const char* buildAssetsOnce()
{
    // Only a success sets built, so a call that failed is tried in full again the next time.
    static bool built = false;
    if (built) return nullptr;
    if (const char* why = buildAssets()) return why;
    built = true;
    return nullptr;
}
