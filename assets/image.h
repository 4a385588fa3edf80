#pragma once

#include <cstdint>

// A decoded picture: width x height pixels 0x00RRGGBB, top row first.
struct Image {
    uint32_t* pixels = nullptr;  // owned; null while the Image is empty
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;  // as read from the file: 8, 24 or 32

    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Decodes a TGA file of `length` bytes (8-bit palettised, 24- or 32-bit).
    // Returns null on success; otherwise a message saying why the picture was
    // refused, and the Image is left empty.
    const char* decodeTga(const uint8_t* data, uint32_t length);
};

extern Image rotoTexture;
extern Image twisterTextures[8];
extern Image twisterSideTexture;
extern Image fontSheet;
extern Image logoImage;
