#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/frame_buffer.h"

// An 8-bit RGB PNG of the frame; the pixels' top byte is dropped.
std::vector<uint8_t> encodePng(const FrameBuffer& frame);
// The same for `width` x `height` pixels, rows one after the other; empty for a size a
// PNG cannot have (zero or negative) or that cannot be compressed.
std::vector<uint8_t> encodePng(const uint32_t* pixels, int32_t width, int32_t height);

// The pixels as held, little-endian, top byte included.
std::vector<uint8_t> encodeRaw(const uint32_t* pixels, size_t count);
inline std::vector<uint8_t> encodeRaw(const FrameBuffer& frame)
{
    return encodeRaw(frame.pixels, framePixelCount);
}

// Pixels as packed R, G, B bytes, top byte dropped: what a video encoder takes as
// rgb24. `out` holds 3 x count bytes; count is a multiple of 4.
inline constexpr size_t rgb24FrameBytes = 3 * static_cast<size_t>(framePixelCount);
void packRgb24(const uint32_t* pixels, size_t count, uint8_t* out);
inline void packRgb24(const FrameBuffer& frame, uint8_t* out)
{
    packRgb24(frame.pixels, framePixelCount, out);
}

// The header of a 44100 Hz 16-bit stereo WAV holding `sampleFrames` frames.
std::vector<uint8_t> wavHeader(uint32_t sampleFrames);

inline constexpr uint32_t wavSampleRate = 44100;
inline constexpr uint32_t wavHeaderBytes = 44;
