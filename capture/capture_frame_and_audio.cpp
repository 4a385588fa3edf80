// The outputs of one moment or of sound alone: a frame, a WAV.
#include <atomic>
#include <string>
#include <vector>

#include "base/random.h"
#include "capture/capture_modes.h"
#include "capture/capture_steps.h"
#include "media/frame_canvas.h"
#include "media/image_files.h"

int captureFrame(const CaptureRequest& request)
{
    // A single frame's static starts from a fresh generator, like the first interlude frame of a run.
    randomState() = 1;
    const FrameBuffer& frame = composeAt(request.fromMs);
    FrameCanvas canvas(request.placement);
    const uint32_t* pixels = canvas.draw(frame);
    const std::vector<uint8_t> bytes = request.outputKind == OutputKind::raw
                                           ? encodeRaw(pixels, canvas.pixelCount())
                                           : encodePng(pixels, request.placement.width, request.placement.height);
    std::string error;
    if (!writeFileAtomically(request.out, bytes, error)) {
        return report(exitFailed, error);
    }
    return 0;
}

int captureAudio(const CaptureRequest& request)
{
    PendingFile wav(request.out);
    std::string error;
    if (!wav.open(error)) {
        return report(exitFailed, error);
    }
    // As for a 60 fps video: the noise unit switches at the frames' times.
    const std::atomic<bool> never{false};
    WavWriter writer(wav);
    if (!writeSound(request, 60, writer, true, never, error, request.out)) {
        return report(exitFailed, error);
    }
    if (interrupted() && writer.sampleFrames() == 0) {
        return reportInterrupted("stopped before the span's first sound; nothing written");
    }
    if (interrupted()) {
        return keepPartial(wav);
    }
    return wav.commit(error) ? 0 : report(exitFailed, error);
}
