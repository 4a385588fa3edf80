// intro-capture: renders what the intro shows and plays at given moments, offline
// and without a window, into PNG/raw frames, WAV sound or a video.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/build_assets.h"
#include "app/timeline.h"
#include "base/random.h"
#include "platform/posix/program_search.h"
#include "platform/standard_streams.h"
#include "render/frame_buffer.h"
#include "tools/capture/capture_request.h"
#include "tools/capture/capture_sound.h"
#include "tools/capture/encoder_process.h"
#include "tools/capture/frame_canvas.h"
#include "tools/capture/image_files.h"
#include "tools/capture/interrupt.h"
#include "tools/capture/output_files.h"
#include "tools/capture/png_folder_writer.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/wav_writer.h"
#include "tools/capture/yuv420_converter.h"

namespace {

static_assert(std::endian::native == std::endian::little, "frames and samples are written as held in memory");

constexpr int exitUsage = 2;
constexpr int exitFailed = 1;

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

FrameBuffer frame;

// Draws the frame of `elapsedMs` as a pass of the intro's main loop does.
void composeAt(int64_t elapsedMs)
{
    composeFrame(frame, static_cast<int32_t>(elapsedMs));
}

int64_t frameTime(const CaptureRequest& request, int64_t n)
{
    return request.fromMs + n * 1000 / request.fps;
}

int64_t frameCount(const CaptureRequest& request)
{
    return (static_cast<int64_t>(request.durationMs) * request.fps + 999) / 1000;
}

// Sample frames of the span from its start to where frame `n` starts (or the span ends).
uint64_t soundBeforeFrame(const CaptureRequest& request, int64_t n)
{
    const int64_t endMs = static_cast<int64_t>(request.fromMs) + request.durationMs;
    return sampleFrameAt(std::min(endMs, frameTime(request, n))) - sampleFrameAt(request.fromMs);
}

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

int captureFrame(const CaptureRequest& request)
{
    // A single frame's static starts from a fresh generator, like the first interlude frame of a run.
    randomState() = 1;
    composeAt(request.fromMs);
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

// Writes the span's sound as a WAV until done, interrupted or `stop` is set; the
// header's sizes are set for what was written. False with `error` set on failure.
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
    if (writeFailed) {
        return cannotWrite();
    }
    if (!rendered && !error.empty()) {
        return false;
    }
    return wav.finish() || cannotWrite();
}

// On an interrupt the part already made is closed properly and kept under a name that says so.
int keepPartial(PendingFile& file, const std::string& note = "")
{
    std::string error;
    std::string kept;
    if (!file.commitPartial(kept, error)) {
        return report(exitFailed, "interrupted; " + error);
    }
    return reportInterrupted("the part made so far is in '" + kept + "'" + note);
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
        composeAt(frameTime(request, n));
        const std::vector<uint8_t>& packed = packer.pack(frame);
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

// The frames and the sound of a folder capture, made side by side.
struct FolderWork {
    FolderWork(const CaptureRequest& request, std::string folder) : request(request), folder(std::move(folder)) {}

    const CaptureRequest& request;
    const std::string folder;
    std::atomic<bool> stop{false};
    int64_t framesWritten = 0;
    bool soundFailed = false;
    std::string frameError;
    std::string soundError;

    std::string framePath(int64_t n) const { return PngFolderWriter::framePath(folder, n); }

    // Draws the frames in order and hands them to a writer that encodes them on every core.
    void writeFrames()
    {
        ProgressBar bar("frames", request.durationMs > 1000);
        const int64_t count = frameCount(request);
        PngFolderWriter writer(folder, request.placement, PngFolderWriter::threadsFor(request.placement));
        randomState() = 1;
        for (int64_t n = 0; n < count && !interrupted() && !stop; ++n) {
            composeAt(frameTime(request, n));
            if (!writer.submit(frame)) {
                break;
            }
            bar.update(static_cast<uint64_t>(writer.written()), static_cast<uint64_t>(count));
        }
        framesWritten = writer.finish(frameError);
        bar.update(static_cast<uint64_t>(framesWritten), static_cast<uint64_t>(count));
        bar.finish();
        if (!frameError.empty()) {
            // Named as the user knows the folder, not by its temporary name.
            if (const size_t at = frameError.find(folder); at != std::string::npos) {
                frameError.replace(at, folder.size(), request.out);
            }
            stop = true;
        }
    }

    // After an interrupt: keeps the frames the sound covers and the sound of those frames.
    bool trimToCommonSpan(WavWriter& wav)
    {
        while (framesWritten > 0 && soundBeforeFrame(request, framesWritten) > wav.sampleFrames()) {
            --framesWritten;
            std::remove(framePath(framesWritten).c_str());
        }
        return wav.finish(soundBeforeFrame(request, framesWritten));
    }
};

int captureFolder(const CaptureRequest& request)
{
    std::string error;
    const std::string folder = makePendingFolder(request.out, error);
    if (folder.empty()) {
        return report(exitFailed, error);
    }
    FolderWork work{request, folder};
    const auto fail = [&](const std::string& message, int code = exitFailed) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return report(code, message);
    };
    {
        PendingFile wav(folder + "/audio.wav");
        if (!wav.open(error)) {
            return fail(error);
        }
        const std::string wavName = request.out + "/audio.wav";
        WavWriter writer(wav);
        // The sound is mixed while the frames are drawn, so that an interrupt finds both
        // well along and keeps what they have in common.
        std::thread mixer([&] {
            work.soundFailed = !writeSound(request, request.fps, writer, false, work.stop, work.soundError, wavName);
            if (work.soundFailed) {
                work.stop = true;
            }
        });
        work.writeFrames();
        mixer.join();
        if (work.soundFailed) {
            return fail(work.soundError);
        }
        if (!work.frameError.empty()) {
            return fail(work.frameError);
        }
        if (interrupted() && !work.trimToCommonSpan(writer)) {
            return fail("cannot write '" + wavName + "': " + std::strerror(errno));
        }
        if (interrupted() && work.framesWritten == 0) {
            return fail("interrupted before the first frame; nothing written", interruptExitCode());
        }
        if (!wav.commit(error)) {
            return fail(error);
        }
    }
    if (interrupted()) {
        std::string kept;
        if (!keepAsPartial(folder, request.out, kept, error)) {
            return fail("interrupted; " + error, exitFailed);
        }
        return reportInterrupted("the frames made so far and their sound are in '" + kept + "'");
    }
    if (!commitFolder(folder, request.out, error)) {
        // Most likely another run made the folder meanwhile: the frames stay, under another name.
        std::string kept;
        if (keepAsPartial(folder, request.out, kept, error)) {
            return report(exitFailed,
                          "'" + request.out + "' appeared while capturing; the frames are in '" + kept + "'");
        }
        return fail(error);
    }
    return 0;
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
