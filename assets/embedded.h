#pragma once

#include <cstdint>

// A file built into the program: its bytes, then one zero byte, then its length
// as a 32-bit little-endian number.
struct EmbeddedFile {
    const uint8_t* data;
    uint32_t length;
};

enum class EmbeddedName {
    module,
    roto,
    side,
    pages,
    logo,
    font,
    twister0,
    twister1,
    twister2,
    twister3,
    twister4,
    twister5,
    twister6,
    twister7,  // stays last: the count below and the page's copy of the files follow it
};
inline constexpr int embeddedFileCount = static_cast<int>(EmbeddedName::twister7) + 1;

EmbeddedFile embeddedFile(EmbeddedName name);
