// libFuzzer entry for intro-capture's argument parser: the input is the argument list,
// arguments separated by zero bytes. Every request the parser accepts must lie within
// the limits its usage text promises; every refusal must say why.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/frame_buffer.h"
#include "capture/capture_request.h"
#include "capture/capture_sound.h"
#include "media/wav_writer.h"

namespace {

void require(bool condition)
{
    // Traps, so libFuzzer records the input as a crash.
    if (!condition) {
        __builtin_trap();
    }
}

// Each suffix character is compared with the lowered text character, so the text's case is ignored
// but the suffix must be lower case; e.g. "OUT.PNG" ends with ".png".
bool endsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    if (text.size() < tail.size()) {
        return false;
    }
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void checkAccepted(const CaptureRequest& request)
{
    // A help request carries no output, scale or times to check.
    if (request.command == CaptureCommand::help) {
        return;
    }
    require(!request.out.empty());
    require(request.scale >= 1 && request.scale <= 8);
    // Audio requests must keep scale 1.
    require(request.command != CaptureCommand::audio || request.scale == 1);
    // The frame lies within the picture; a picture of a given size has its frame at an
    // even scale and even offsets, and even sides.
    const FramePlacement& placed = request.placement;
    require(placed.scale >= 1 && placed.left >= 0 && placed.top >= 0);
    require(placed.left + frameWidth * placed.scale <= placed.width);
    require(placed.top + frameHeight * placed.scale <= placed.height);
    // The placement is either exactly the one derived from the scale, or its scale, offsets and
    // sides are all even.
    require(placed == placementForScale(request.scale) ||
            (placed.scale % 2 == 0 && placed.left % 2 == 0 && placed.top % 2 == 0 && placed.width % 2 == 0 &&
             placed.height % 2 == 0));
    require(request.fromMs >= 0 && request.fromMs <= maxElapsedMs);
    // The sum is taken in 64 bits so that a large fromMs plus durationMs cannot overflow before
    // the comparison.
    require(request.durationMs >= 0 && int64_t{request.fromMs} + request.durationMs <= maxElapsedMs);
    switch (request.command) {
    case CaptureCommand::frame:
        // A single frame takes neither a duration nor a frame rate.
        require(request.durationMs == 0 && request.fps == 0);
        require((request.outputKind == OutputKind::png && endsWith(request.out, ".png")) ||
                (request.outputKind == OutputKind::raw && endsWith(request.out, ".raw")));
        break;
    case CaptureCommand::video:
        require(request.durationMs >= 1 && request.fps >= 1 && request.fps <= 1000);
        require((request.outputKind == OutputKind::mkv && endsWith(request.out, ".mkv")) ||
                (request.outputKind == OutputKind::mp4 && endsWith(request.out, ".mp4")) ||
                (request.outputKind == OutputKind::folder && request.out.back() != '/'));
        break;
    case CaptureCommand::audio:
        require(request.durationMs >= 1 && request.fps == 0);
        require(request.outputKind == OutputKind::wav && endsWith(request.out, ".wav"));
        break;
    case CaptureCommand::help:
        break;
    }
    // WAV and folder output are both held to the WAV sample-frame limit over the span from fromMs
    // to its end.
    if (request.outputKind == OutputKind::wav || request.outputKind == OutputKind::folder) {
        const int64_t endMs = int64_t{request.fromMs} + request.durationMs;
        require(sampleFrameAt(endMs) - sampleFrameAt(request.fromMs) <= maxWavSampleFrames);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Starts with one empty argument and opens a new one at each zero byte, so n zeros give n+1
    // arguments and a trailing zero leaves an empty last one.
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    CaptureRequest request;
    std::string error;
    // An accepted request must pass every bound in checkAccepted; a refusal must carry a non-empty
    // message.
    if (parseCaptureRequest(args, request, error)) {
        checkAccepted(request);
    } else {
        require(!error.empty());
    }
    return 0;
}
