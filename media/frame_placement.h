#pragma once

#include <cstdint>
#include <string>

// Where the frame lands in a captured picture: `width` x `height` pixels with the frame
// at `scale`, each of its pixels a scale x scale block, its top left corner at
// (`left`, `top`) and black around it.
struct FramePlacement {
    int32_t width;
    int32_t height;
    int32_t scale;
    int32_t left;
    int32_t top;

    bool operator==(const FramePlacement&) const = default;
};

// The frame enlarged `scale` times and nothing around it.
FramePlacement placementForScale(int32_t scale);

// The sizes a picture may be asked for: even, so that 4:2:0 video takes them, and from
// the smallest that holds the frame at scale 2 up to 8K.
inline constexpr int32_t smallestSizeWidth = 640;
inline constexpr int32_t smallestSizeHeight = 480;
inline constexpr int32_t largestSizeWidth = 7680;
inline constexpr int32_t largestSizeHeight = 4320;

// A size as given after --size: WIDTHxHEIGHT or a name (720p, 1080p, 1440p, 2160p).
// On failure returns false with `error` saying why.
bool readCaptureSize(const std::string& text, int32_t& width, int32_t& height, std::string& error);

// The frame at the largest even scale that fits `width` x `height`, centred with even
// offsets: every frame pixel then covers whole 2x2 chroma samples of a 4:2:0 video.
// The size is one readCaptureSize accepts.
FramePlacement placementForSize(int32_t width, int32_t height);
