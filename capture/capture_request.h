#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/frame_placement.h"

// What one run of intro-capture is asked to make.
enum class CaptureCommand { frame, video, audio, help };

enum class OutputKind {
    png,     // one frame, top byte dropped
    raw,     // one frame, 76800 little-endian 32-bit pixels as held
    mkv,     // lossless FFV-Huffman RGB and FLAC, through ffmpeg
    mp4,     // H.264 4:2:0 and AAC, through ffmpeg
    folder,  // numbered PNGs and a WAV
    wav,
};

struct CaptureRequest {
    CaptureCommand command = CaptureCommand::help;
    int32_t fromMs = 0;      // elapsed time of the first frame or sample (--at / --from)
    int32_t durationMs = 0;  // --seconds, in whole milliseconds
    int32_t fps = 0;
    std::string out;
    OutputKind outputKind = OutputKind::png;
    int32_t scale = 1;  // --scale: frames of scale x 320 by scale x 240, each pixel a block
    // The picture written: from --scale, or from --size (the frame centred on black).
    FramePlacement placement = placementForScale(1);
};

// The largest elapsed time the intro's clock produces (2^32 units of 10 us, in ms).
inline constexpr int64_t maxElapsedMs = 42949672;

// Parses the arguments after the program name. On failure returns false and sets
// `error` to a message that names the offending argument.
bool parseCaptureRequest(const std::vector<std::string>& args, CaptureRequest& request, std::string& error);

extern const char captureUsage[];
