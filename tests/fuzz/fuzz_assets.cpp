// libFuzzer entry for the two parsers of built-in data: the TGA reader and the
// page split. Both get the same input; the split gets it zero-terminated, as
// the embedded text is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "assets/image.h"
#include "assets/text_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A private copy, so that a read past `size` is caught by the sanitizer.
    std::vector<uint8_t> bytes(data, data + size);
    Image image;
    const char* error = image.decodeTga(bytes.data(), uint32_t(bytes.size()));
    if (error == nullptr) {
        // Touch every decoded pixel so a short allocation shows up.
        uint32_t sum = 0;
        for (int32_t i = 0; i < image.width * image.height; ++i)
            sum += image.pixels[i];
        static volatile uint32_t sink;
        sink = sum;
    }

    bytes.push_back(0);
    splitPages(reinterpret_cast<const char*>(bytes.data()));
    if (pageCount > uint32_t(maxPages)) __builtin_trap();
    for (uint32_t n = 0; n < pageCount; ++n) {
        if (pages[n].lineCount < 0 || pages[n].lineCount > maxLinesPerPage) __builtin_trap();
        for (int32_t i = 0; i < pages[n].lineCount; ++i)
            if (std::memchr(pages[n].lines[i], 0, lineSlotBytes) == nullptr) __builtin_trap();
    }
    return 0;
}
