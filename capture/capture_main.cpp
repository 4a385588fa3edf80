// intro-capture: renders what the intro shows and plays at given moments, offline
// and without a window, into PNG/raw frames, WAV sound or a video.
#include <sys/stat.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "app/build_assets.h"
#include "capture/capture_modes.h"
#include "capture/capture_request.h"
#include "capture/capture_steps.h"
#include "capture/interrupt.h"
#include "platform/standard_streams.h"

namespace {

static_assert(std::endian::native == std::endian::little, "frames and samples are written as held in memory");

// What can be known before anything is rendered: a file output must not be a folder,
// and a folder output must not exist yet.
bool outputPlaceUsable(const CaptureRequest& request, std::string& error)
{
    struct stat existing {};
    if (lstat(request.out.c_str(), &existing) != 0) {
        return true;
    }
    if (request.outputKind == OutputKind::folder) {
        error = "'" + request.out + "' already exists; remove it or choose another name";
        return false;
    }
    if (S_ISDIR(existing.st_mode)) {
        error = "'" + request.out + "' is a folder; name the file to write";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Before any file is opened: a closed standard stream must not lend its number to an output.
    keepStandardStreamsOpen();
    const std::vector<std::string> args(argv + 1, argv + argc);
    CaptureRequest request;
    std::string error;
    if (!parseCaptureRequest(args, request, error)) {
        std::fprintf(stderr, "intro-capture: %s\n%s", error.c_str(), captureUsage);
        return exitUsage;
    }
    if (request.command == CaptureCommand::help) {
        std::fputs(captureUsage, stdout);
        return 0;
    }
    // Caught from here on: a signal that came while the signal was still ignored (as it
    // is for a background job of a script) would be lost.
    catchInterrupts();
    if (!outputPlaceUsable(request, error)) {
        return report(exitFailed, error);
    }
    if (const char* why = buildAssets()) {
        return report(exitFailed, std::string("cannot prepare the intro's pictures and text: ") + why);
    }
    if (interrupted()) {
        return reportInterrupted("nothing written");
    }
    switch (request.command) {
    case CaptureCommand::frame:
        return captureFrame(request);
    case CaptureCommand::audio:
        return captureAudio(request);
    case CaptureCommand::video:
        return request.outputKind != OutputKind::folder ? captureMovie(request) : captureFolder(request);
    case CaptureCommand::help:
        break;
    }
    return 0;
}
