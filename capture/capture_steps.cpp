/*
 * Holds what the capture outputs share: messages with the program's prefix, interrupt checks, the
 * frame of a moment, the span's frame times, and its sound written as a WAV. composeAt draws into
 * the one buffer held here, so each call overwrites the frame the previous call returned.
 */
#include "capture/capture_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/timeline.h"
#include "capture/capture_sound.h"
#include "capture/interrupt.h"
#include "capture/progress_bar.h"

namespace {

FrameBuffer frame;

}  // namespace

int report(int code, const std::string& message)
{
    std::fprintf(stderr, "intro-capture: %s\n", message.c_str());
    return code;
}

bool interrupted()
{
    return interruptSignal() != 0;
}

int reportInterrupted(const std::string& message)
{
    return report(interruptExitCode(), "interrupted; " + message);
}

const FrameBuffer& composeAt(int64_t elapsedMs)
{
    composeFrame(frame, static_cast<int32_t>(elapsedMs));
    return frame;
}

int64_t frameTime(const CaptureRequest& request, int64_t n)
{
    // The division floors: at 30 fps, frame 1 is at fromMs + 33 and frame 2 at fromMs + 66.
    return request.fromMs + n * 1000 / request.fps;
}

int64_t frameCount(const CaptureRequest& request)
{
    // Rounds up so that a partly covered last interval still gets a frame: 1000 ms at 30 fps gives
    // 30 frames, 1001 ms gives 31.
    return (static_cast<int64_t>(request.durationMs) * request.fps + 999) / 1000;
}

uint64_t soundBeforeFrame(const CaptureRequest& request, int64_t n)
{
    const int64_t endMs = static_cast<int64_t>(request.fromMs) + request.durationMs;
    return sampleFrameAt(std::min(endMs, frameTime(request, n))) - sampleFrameAt(request.fromMs);
}

bool writeSound(const CaptureRequest& request, int32_t fps, WavWriter& wav, bool showProgress,
                const std::atomic<bool>& stop, std::string& error, const std::string& name)
{
    const auto cannotWrite = [&] {
        error = "cannot write '" + name + "': " + std::strerror(errno);
        return false;
    };
    if (!wav.begin()) {
        return cannotWrite();
    }
    ProgressBar bar("sound", showProgress && request.durationMs > 1000);
    bool writeFailed = false;
    const auto sink = [&](const int16_t* samples, uint32_t sampleFrames) {
        writeFailed = !wav.append(samples, sampleFrames);
        return !writeFailed;
    };
    const auto progress = [&](uint64_t done, uint64_t total) {
        bar.update(done, total);
        return !interrupted() && !stop;
    };
    const bool rendered = renderSoundSpan(request.fromMs, request.durationMs, fps, sink, progress, error);
    bar.finish();
    // Checked first, because a refusing sink stops renderSoundSpan with `error` still empty.
    if (writeFailed) {
        return cannotWrite();
    }
    // A stop by interrupt or `stop` leaves `error` empty and falls through, so the WAV is still
    // finished with the sound written so far.
    if (!rendered && !error.empty()) {
        return false;
    }
    return wav.finish() || cannotWrite();
}

int keepPartial(PendingFile& file, const std::string& note)
{
    std::string error;
    std::string kept;
    if (!file.commitPartial(kept, error)) {
        return report(exitFailed, "interrupted; " + error);
    }
    return reportInterrupted("the part made so far is in '" + kept + "'" + note);
}
