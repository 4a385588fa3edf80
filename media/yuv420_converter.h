#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/frame_buffer.h"
#include "media/frame_placement.h"

// The picture as BT.709 limited-range Y'CbCr 4:2:0 (what ffmpeg calls yuv420p): the Y
// plane, then Cb and Cr at half the width and half the height. Each chroma sample is
// the mean of the 2x2 pixels it covers, so a 2x2 block of one colour keeps exactly that
// colour: at an even scale and even offsets every block is one frame pixel.
class Yuv420Converter {
public:
    // `placement` has an even width and height.
    explicit Yuv420Converter(const FramePlacement& placement);

    // The three planes of the picture with `frame` in it; valid until the next call.
    const std::vector<uint8_t>& convert(const FrameBuffer& frame);

private:
    void convertColours(const FrameBuffer& frame);
    void writeLuma();
    void writeChroma(uint8_t* plane, const std::vector<int32_t>& values);
    int32_t chromaAt(const std::vector<int32_t>& values, int32_t row, int32_t column) const;

    FramePlacement placement_;
    // For each picture column and row: the frame's column or row shown there, -1 in the black.
    std::vector<int32_t> frameColumn_;
    std::vector<int32_t> frameRow_;
    // Per frame pixel: Y', and Cb and Cr as 16.16 fixed point, kept unrounded for the means.
    std::vector<uint8_t> luma_;
    std::vector<int32_t> blue_;
    std::vector<int32_t> red_;
    std::vector<uint8_t> planes_;
};

// BT.709 limited range for one colour 0x00RRGGBB: Y' from 16 to 235, Cb and Cr from 16
// to 240 around 128.
struct YCbCr {
    uint8_t y;
    uint8_t cb;
    uint8_t cr;
};
YCbCr toYCbCr(uint32_t rgb);
