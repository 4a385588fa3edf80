// A video through ffmpeg: the frames drawn here and piped to it, the sound mixed on a
// thread of its own into a second pipe.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/random.h"
#include "capture/capture_modes.h"
#include "capture/capture_sound.h"
#include "capture/capture_steps.h"
#include "capture/encoder_process.h"
#include "capture/progress_bar.h"
#include "media/frame_canvas.h"
#include "media/image_files.h"
#include "media/yuv420_converter.h"
#include "platform/posix/program_search.h"

namespace {

// The frames as the encoder reads them: Y'CbCr 4:2:0 for the mp4, packed RGB for the
// lossless video. Buffers are kept from frame to frame.
class FramePacker {
public:
    explicit FramePacker(const CaptureRequest& request) : canvas_(request.placement)
    {
        if (request.outputKind == OutputKind::mp4) {
            yuv_.emplace(request.placement);
        } else {
            rgb_.resize(3 * canvas_.pixelCount());
        }
    }

    const std::vector<uint8_t>& pack(const FrameBuffer& drawn)
    {
        if (yuv_) {
            return yuv_->convert(drawn);
        }
        packRgb24(canvas_.draw(drawn), canvas_.pixelCount(), rgb_.data());
        return rgb_;
    }

private:
    FrameCanvas canvas_;
    std::optional<Yuv420Converter> yuv_;
    std::vector<uint8_t> rgb_;
};

// Mixes the span's sound into the encoder's sound input, then closes it. False with
// `error` set when the sound layer fails; an interruption or a lost encoder just stops.
bool streamSound(const CaptureRequest& request, int output, std::string& error)
{
    const auto sink = [&](const int16_t* samples, uint32_t sampleFrames) {
        return writeToPipe(output, samples, static_cast<size_t>(sampleFrames) * 4u);
    };
    const auto untilInterrupted = [](uint64_t, uint64_t) { return !interrupted(); };
    const bool rendered =
        renderSoundSpan(request.fromMs, request.durationMs, request.fps, sink, untilInterrupted, error);
    close(output);
    return rendered || error.empty();
}

}  // namespace

int captureMovie(const CaptureRequest& request)
{
    const std::string ffmpeg = findProgram("ffmpeg");
    if (ffmpeg.empty()) {
        return report(exitFailed,
                      "ffmpeg was not found on PATH; install it (apt-get install ffmpeg) "
                      "or give a folder name ending in '/' to get PNG frames and a WAV");
    }
    if (request.outputKind == OutputKind::mp4 && request.placement.scale % 2 != 0) {
        std::fprintf(stderr,
                     "intro-capture: note: at scale %d the mp4's colours blur across pixel edges (4:2:0 keeps one "
                     "colour per 2x2 pixels); for sharp colours use --size 2160p or an even --scale, or the "
                     "lossless .mkv\n",
                     request.placement.scale);
    }
    std::string error;
    PendingFile movie(request.out);
    if (!movie.open(error)) {
        return report(exitFailed, error);
    }
    EncoderProcess encoder;
    if (!encoder.start(ffmpeg, ffmpegArguments(request), movie.descriptor(), error)) {
        return report(exitFailed, error);
    }
    // The sound is mixed on a thread of its own while the frames are drawn; its noise
    // generator is its own, so the static on the pictures stays as it would be alone.
    std::string soundError;
    bool soundMixed = false;
    std::thread mixer([&request, &soundError, &soundMixed, output = encoder.takeSoundInput()] {
        soundMixed = streamSound(request, output, soundError);
    });

    ProgressBar bar("video", request.durationMs > 1000);
    const int64_t count = frameCount(request);
    FramePacker packer(request);
    randomState() = 1;
    int64_t n = 0;
    bool encoderLost = false;
    for (; n < count && !interrupted(); ++n) {
        const std::vector<uint8_t>& packed = packer.pack(composeAt(frameTime(request, n)));
        if (!writeToPipe(encoder.framesInput(), packed.data(), packed.size())) {
            encoderLost = !interrupted();
            break;
        }
        bar.update(static_cast<uint64_t>(n + 1), static_cast<uint64_t>(count));
    }
    bar.finish();
    // The frames' end is the video's end; the sound runs out with or after it.
    encoder.closeFrames();
    mixer.join();
    const std::string encoderEnd = encoder.finish();
    if (!soundMixed) {
        return report(exitFailed, soundError);
    }
    if (interrupted()) {
        if (n == 0 || movie.size() == 0) {
            return reportInterrupted("stopped before the first frame was encoded; nothing written");
        }
        return keepPartial(movie, encoderEnd.empty() ? "" : " (" + encoderEnd + ": it may not play)");
    }
    if (!encoderEnd.empty()) {
        return report(exitFailed, "encoding '" + request.out + "' failed: " + encoderEnd);
    }
    if (encoderLost) {
        return report(exitFailed, "encoding '" + request.out + "' failed: ffmpeg stopped reading the frames");
    }
    // ffmpeg's word alone is not enough: the file it was given must now hold the video.
    if (!looksLikeVideo(movie.descriptor(), request.outputKind)) {
        return report(exitFailed, "encoding '" + request.out + "' failed: ffmpeg exited cleanly but wrote no video");
    }
    return movie.commit(error) ? 0 : report(exitFailed, error);
}
