#include "tools/capture/capture_startup.h"

#include "assets/bitmap_font.h"
#include "assets/embedded.h"
#include "assets/image.h"
#include "assets/text_pages.h"

namespace {

const char* decode(Image& image, EmbeddedName name)
{
    const EmbeddedFile file = embeddedFile(name);
    return image.decodeTga(file.data, file.length);
}

}  // namespace

const char* loadIntroAssets()
{
    static bool loaded = false;
    if (loaded) {
        return nullptr;
    }
    // The intro's own order: font sheet and font, logo, pages, then the textures.
    if (const char* why = decode(fontSheet, EmbeddedName::font)) {
        return why;
    }
    font = buildFont(fontSheet);
    if (font == nullptr) {
        return "the font could not be built";
    }
    if (const char* why = decode(logoImage, EmbeddedName::logo)) {
        return why;
    }
    // The embedded file is followed by a zero byte, so its bytes form a C string.
    splitPages(reinterpret_cast<const char*>(embeddedFile(EmbeddedName::pages).data));
    if (const char* why = decode(rotoTexture, EmbeddedName::roto)) {
        return why;
    }
    static constexpr EmbeddedName twisterNames[8] = {
        EmbeddedName::twister0, EmbeddedName::twister1, EmbeddedName::twister2, EmbeddedName::twister3,
        EmbeddedName::twister4, EmbeddedName::twister5, EmbeddedName::twister6, EmbeddedName::twister7,
    };
    for (int i = 0; i < 8; ++i) {
        if (const char* why = decode(twisterTextures[i], twisterNames[i])) {
            return why;
        }
    }
    if (const char* why = decode(twisterSideTexture, EmbeddedName::side)) {
        return why;
    }
    loaded = true;
    return nullptr;
}
