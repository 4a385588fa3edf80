// The built-in files in the page. The page holds one copy for both builds of the core
// (and the sound worklet gets the module from the core, as on the desktop) and hands
// it over as Module.introAssets: every file in EmbeddedName's order, each stored as
// the programs store theirs (its bytes, one zero byte, its length as a 32-bit
// little-endian number), so the files are found from the end backwards. Linked into
// the page's core, this takes the place of the byte arrays the other builds compile
// in (those stay in the core library, unused here, so the linker leaves them out).
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "assets/embedded.h"

namespace {

inline constexpr uint32_t trailerBytes = 5;  // the zero byte and the length

EmbeddedFile files[embeddedFileCount];
bool taken = false;

EM_JS(int, pageAssetsLength, (), { return Module.introAssets ? Module.introAssets.length : 0; });
EM_JS(void, copyPageAssets, (uint8_t * to), { HEAPU8.set(Module.introAssets, to); });

uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// All the files or none: a copy that does not split into exactly them is refused.
bool splitFiles(const uint8_t* bytes, uint32_t length)
{
    uint32_t end = length;
    for (int i = embeddedFileCount - 1; i >= 0; --i) {
        if (end < trailerBytes) return false;
        const uint32_t size = readLe32(bytes + end - 4);
        if (size > end - trailerBytes || bytes[end - trailerBytes] != 0) return false;
        const uint32_t start = end - trailerBytes - size;
        files[i] = {bytes + start, size};
        end = start;
    }
    return end == 0;
}

// Copied into the core's memory at the first use, kept for the life of the page.
void takePageAssets()
{
    if (taken) return;
    taken = true;
    const int length = pageAssetsLength();
    if (length <= 0) return;
    auto* bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    if (bytes == nullptr) return;
    copyPageAssets(bytes);
    if (!splitFiles(bytes, static_cast<uint32_t>(length))) {
        for (EmbeddedFile& file : files)
            file = {nullptr, 0};
        std::free(bytes);
    }
}

}  // namespace

EmbeddedFile embeddedFile(EmbeddedName name)
{
    takePageAssets();
    const int index = static_cast<int>(name);
    if (index < 0 || index >= embeddedFileCount) return {nullptr, 0};
    return files[index];
}
