#pragma once

#include <cstdint>
#include <vector>

struct libdeflate_compressor;

// Writes 8-bit RGB PNGs (the pixels' top byte dropped), keeping its buffers and its
// compressor from one picture to the next: a capture encodes thousands of the same size.
// One encoder per thread.
class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // `width` x `height` pixels, rows one after the other. Empty for a size a PNG cannot
    // have (zero or negative). Valid until the next call.
    const std::vector<uint8_t>& encode(const uint32_t* pixels, int32_t width, int32_t height);

private:
    libdeflate_compressor* compressor_;
    std::vector<uint8_t> scanlines_;
    std::vector<uint8_t> png_;
};
