// intro-capture: renders what the intro shows and plays at given moments, offline
// and without a window, into PNG/raw frames, WAV sound or a video.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/timeline.h"
#include "base/random.h"
#include "render/frame_buffer.h"
#include "render/pixel_conversion.h"
#include "tools/capture/capture_request.h"
#include "tools/capture/capture_sound.h"
#include "tools/capture/capture_startup.h"
#include "tools/capture/image_files.h"
#include "tools/capture/output_files.h"
#include "tools/capture/progress_bar.h"

extern char** environ;

namespace {

static_assert(std::endian::native == std::endian::little, "frames and samples are written as held in memory");

constexpr int exitUsage = 2;
constexpr int exitFailed = 1;
constexpr int exitInterrupted = 130;

// Set by Ctrl-C on whichever thread takes the signal, read by the drawing and the sound.
std::atomic<int> interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void onInterrupt(int)
{
    interrupted = 1;
}

void catchInterrupts()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A dead ffmpeg shows up as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
}

int report(int code, const std::string& message)
{
    std::fprintf(stderr, "intro-capture: %s\n", message.c_str());
    return code;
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

int captureFrame(const CaptureRequest& request)
{
    // A single frame's static starts from a fresh generator, like the first interlude frame of a run.
    randomState() = 1;
    composeAt(request.fromMs);
    const std::vector<uint8_t> bytes = request.outputKind == OutputKind::raw ? encodeRaw(frame) : encodePng(frame);
    std::string error;
    if (!writeFileAtomically(request.out, bytes, error)) {
        return report(exitFailed, error);
    }
    return 0;
}

// Writes the span's sound into `wav` (header first, sizes fixed at the end).
// Returns the sample frames written, or -1 on failure with `error` set.
int64_t writeSound(const CaptureRequest& request, int32_t fps, PendingFile& wav, std::string& error)
{
    if (!wav.write(wavHeader(0).data(), wavHeaderBytes)) {
        error = "cannot write '" + wav.tempPath() + "'";
        return -1;
    }
    ProgressBar bar("sound", request.durationMs > 1000);
    uint64_t written = 0;
    bool writeFailed = false;
    const auto sink = [&](const int16_t* samples, uint32_t sampleFrames) {
        if (interrupted != 0) {
            return false;
        }
        if (!wav.write(samples, sampleFrames * 4u)) {
            writeFailed = true;
            return false;
        }
        written += sampleFrames;
        return true;
    };
    const auto progress = [&](uint64_t done, uint64_t total) { bar.update(done, total); };
    const bool rendered = renderSoundSpan(request.fromMs, request.durationMs, fps, sink, progress, error);
    bar.finish();
    if (writeFailed) {
        error = "cannot write '" + wav.tempPath() + "': " + std::strerror(errno);
        return -1;
    }
    if (!rendered && interrupted == 0) {
        return -1;
    }
    if (!wav.writeAt(0, wavHeader(static_cast<uint32_t>(written)))) {
        error = "cannot write '" + wav.tempPath() + "'";
        return -1;
    }
    return static_cast<int64_t>(written);
}

// On Ctrl-C the part already made is closed properly and kept under a name that says so.
int keepPartial(PendingFile& file, const std::string& path)
{
    std::string error;
    const std::string partial = freePartialPath(path);
    if (partial.empty()) {
        return report(exitFailed, "interrupted; no free name left for the part made of '" + path + "'");
    }
    if (!file.commit(error, partial)) {
        return report(exitFailed, error);
    }
    return report(exitInterrupted, "interrupted; the part made so far is in '" + partial + "'");
}

int captureAudio(const CaptureRequest& request)
{
    PendingFile wav(request.out);
    std::string error;
    if (!wav.open(error)) {
        return report(exitFailed, error);
    }
    // As for a 60 fps video: the noise unit switches at the frames' times.
    const int64_t written = writeSound(request, 60, wav, error);
    if (written < 0) {
        return report(exitFailed, error);
    }
    if (interrupted != 0) {
        return keepPartial(wav, request.out);
    }
    return wav.commit(error) ? 0 : report(exitFailed, error);
}

// ffmpeg reads the frames on its standard input and the sound on descriptor 3, so that
// drawing, mixing and encoding all run at once.
constexpr int soundDescriptor = 3;
// The largest pipe an unprivileged process may ask for: a few frames in flight.
constexpr int pipeBytes = 1 << 20;

// The lossless encoder takes rgb24 as it is. For 4:2:0 ffmpeg has a direct path from
// bgr24 only (rgb24 goes the general, much slower way), and bgr24 is a depth the
// renderer already converts to at its SIMD level.
const char* framesFormat(OutputKind kind)
{
    return kind == OutputKind::mp4 ? "bgr24" : "rgb24";
}

void packFrame(OutputKind kind, uint8_t* out)
{
    if (kind == OutputKind::mp4) {
        convertFrame(frame, out, frameWidth, frameHeight, 3 * frameWidth, 24);
    } else {
        packRgb24(frame, out);
    }
}

struct Encoder {
    pid_t pid = -1;
    int video = -1;  // frames as packed bytes of three colours
    int sound = -1;  // 16-bit little-endian stereo at 44100 Hz
};

std::vector<std::string> ffmpegArguments(const CaptureRequest& request, const std::string& outPath)
{
    const bool mp4 = request.outputKind == OutputKind::mp4;
    std::vector<std::string> args = {
        "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", framesFormat(request.outputKind), "-video_size", "320x240",
        "-framerate", std::to_string(request.fps), "-i", "pipe:0",
        "-f", "s16le", "-ar", std::to_string(wavSampleRate), "-ac", "2",
        "-i", "pipe:" + std::to_string(soundDescriptor),
        "-map", "0:v", "-map", "1:a",
    };
    if (mp4) {
        // For sharing: what every player takes. The fast AAC coder takes a third of the
        // default's time, which would otherwise be the longest step of the whole capture.
        // x264's output depends on its thread count, so it is fixed for the same bytes everywhere.
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-crf", "16", "-pix_fmt", "yuv420p",
                                 "-threads:v", "2",
                                 "-c:a", "aac", "-aac_coder", "fast", "-b:a", "192k", "-f", "mp4"});
    } else {
        // Lossless and quick to encode: every pixel's colour as the frame holds it, the sound as mixed.
        // The container's optional CRC of every cluster would cost a tenth of the capture.
        args.insert(args.end(), {"-c:v", "ffvhuff", "-c:a", "flac", "-f", "matroska", "-write_crc32", "0"});
    }
    // Bit-exact muxing and no metadata, so that the same arguments give the same bytes;
    // the sound is cut where the frames end when a capture is interrupted.
    args.insert(args.end(), {"-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-map_metadata",
                             "-1", "-shortest", outPath});
    return args;
}

// A pipe with both ends closed on exec and numbered above the descriptors the child
// takes, so that moving one read end into place cannot overwrite the other.
bool makePipe(int fds[2], std::string& error)
{
    int made[2];
    if (pipe2(made, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    for (int end = 0; end < 2; ++end) {
        fds[end] = fcntl(made[end], F_DUPFD_CLOEXEC, soundDescriptor + 1);
        close(made[end]);
    }
    if (fds[0] < 0 || fds[1] < 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        for (int end = 0; end < 2; ++end) {
            if (fds[end] >= 0) {
                close(fds[end]);
            }
        }
        return false;
    }
    // Best effort: a smaller pipe only makes the two sides wait for each other more often.
    fcntl(fds[1], F_SETPIPE_SZ, pipeBytes);
    return true;
}

bool startEncoder(const std::string& program, const std::vector<std::string>& args, Encoder& encoder,
                  std::string& error)
{
    int video[2];
    int sound[2];
    if (!makePipe(video, error)) {
        return false;
    }
    if (!makePipe(sound, error)) {
        close(video[0]);
        close(video[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copies; the originals close at exec.
    posix_spawn_file_actions_adddup2(&actions, video[0], 0);
    posix_spawn_file_actions_adddup2(&actions, sound[0], soundDescriptor);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group keeps Ctrl-C away from ffmpeg: we end its input, it finishes the file.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const int result = posix_spawn(&encoder.pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(video[0]);
    close(sound[0]);
    if (result != 0) {
        close(video[1]);
        close(sound[1]);
        error = "cannot start '" + program + "': " + std::strerror(result);
        return false;
    }
    encoder.video = video[1];
    encoder.sound = sound[1];
    return true;
}

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Closes the encoder's frame input and waits for it. Empty when it finished cleanly,
// else how it ended.
std::string finishEncoder(Encoder& encoder)
{
    if (encoder.video >= 0) {
        close(encoder.video);
        encoder.video = -1;
    }
    // A lost child must not read as a clean exit: nothing is known about the file it made.
    int status = -1;
    pid_t waited = -1;
    do {
        waited = waitpid(encoder.pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != encoder.pid) {
        return std::string("cannot wait for ffmpeg: ") + std::strerror(errno);
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == 0 ? "" : "ffmpeg exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    }
    return "ffmpeg ended in an unknown way";
}

// Mixes the span's sound into the encoder's sound input, then closes it. False with
// `error` set when the sound layer fails; an interruption or a lost encoder just stops.
bool streamSound(const CaptureRequest& request, int output, std::string& error)
{
    const auto sink = [&](const int16_t* samples, uint32_t sampleFrames) {
        return interrupted == 0 &&
               writeAll(output, reinterpret_cast<const uint8_t*>(samples), static_cast<size_t>(sampleFrames) * 4u);
    };
    const auto noProgress = [](uint64_t, uint64_t) {};
    const bool rendered = renderSoundSpan(request.fromMs, request.durationMs, request.fps, sink, noProgress, error);
    close(output);
    return rendered || error.empty();
}

int captureMovie(const CaptureRequest& request)
{
    const std::string ffmpeg = findProgram("ffmpeg");
    if (ffmpeg.empty()) {
        return report(exitFailed, "ffmpeg was not found on PATH; install it (apt-get install ffmpeg) "
                                  "or give a folder name to get PNG frames and a WAV");
    }
    std::string error;
    // Opened first to find out early whether the place can be written; ffmpeg rewrites it.
    PendingFile movie(request.out);
    if (!movie.open(error)) {
        return report(exitFailed, error);
    }
    if (!movie.close()) {
        return report(exitFailed, "cannot write '" + movie.tempPath() + "': " + std::strerror(errno));
    }

    Encoder encoder;
    if (!startEncoder(ffmpeg, ffmpegArguments(request, movie.tempPath()), encoder, error)) {
        return report(exitFailed, error);
    }
    // The sound is mixed on a thread of its own while the frames are drawn; its noise
    // generator is its own, so the static on the pictures stays as it would be alone.
    std::string soundError;
    bool soundMixed = false;
    std::thread mixer([&request, &soundError, &soundMixed, output = encoder.sound] {
        soundMixed = streamSound(request, output, soundError);
    });
    encoder.sound = -1;

    ProgressBar bar("video", request.durationMs > 1000);
    const int64_t count = frameCount(request);
    std::vector<uint8_t> packed(rgb24FrameBytes);
    randomState() = 1;
    int64_t n = 0;
    bool encoderLost = false;
    for (; n < count && interrupted == 0; ++n) {
        composeAt(frameTime(request, n));
        packFrame(request.outputKind, packed.data());
        if (!writeAll(encoder.video, packed.data(), packed.size())) {
            encoderLost = true;
            break;
        }
        bar.update(static_cast<uint64_t>(n + 1), static_cast<uint64_t>(count));
    }
    bar.finish();
    // The frames' end is the video's end; the sound runs out with or after it.
    close(encoder.video);
    encoder.video = -1;
    mixer.join();
    const std::string encoderEnd = finishEncoder(encoder);
    if (!soundMixed) {
        return report(exitFailed, soundError);
    }
    if (!encoderEnd.empty()) {
        return report(exitFailed, "encoding '" + request.out + "' failed: " + encoderEnd);
    }
    if (encoderLost) {
        return report(exitFailed, "encoding '" + request.out + "' failed: ffmpeg stopped reading the frames");
    }
    if (interrupted != 0) {
        if (n == 0) {
            return report(exitInterrupted, "interrupted before the first frame; nothing written");
        }
        return keepPartial(movie, request.out);
    }
    return movie.commit(error) ? 0 : report(exitFailed, error);
}

int captureFolder(const CaptureRequest& request)
{
    struct stat existing {};
    if (stat(request.out.c_str(), &existing) == 0) {
        return report(exitFailed, "'" + request.out + "' already exists; remove it or choose another name");
    }
    const std::string folder = request.out + ".part";
    if (mkdir(folder.c_str(), 0777) != 0) {
        return report(exitFailed, "cannot make folder '" + request.out + "': " + std::strerror(errno));
    }
    std::vector<std::string> made;
    const auto removeFolder = [&] {
        for (const std::string& path : made) {
            std::remove(path.c_str());
        }
        rmdir(folder.c_str());
    };

    std::string error;
    PendingFile wav(folder + "/audio.wav");
    if (!wav.open(error) || writeSound(request, request.fps, wav, error) < 0 || !wav.commit(error)) {
        // The unfinished WAV goes first: the folder can only be removed once it is empty.
        wav.discard();
        removeFolder();
        return report(exitFailed, error);
    }
    made.push_back(folder + "/audio.wav");
    if (interrupted != 0) {
        removeFolder();
        return report(exitInterrupted, "interrupted before the first frame; nothing written");
    }

    ProgressBar bar("frames", request.durationMs > 1000);
    const int64_t count = frameCount(request);
    randomState() = 1;
    int64_t n = 0;
    for (; n < count && interrupted == 0; ++n) {
        composeAt(frameTime(request, n));
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(n));
        const std::string path = folder + name;
        if (!writeFileAtomically(path, encodePng(frame), error)) {
            removeFolder();
            return report(exitFailed, error);
        }
        made.push_back(path);
        bar.update(static_cast<uint64_t>(n + 1), static_cast<uint64_t>(count));
    }
    bar.finish();
    // An earlier interrupted run's folder is kept: this one takes the next free name.
    const std::string target = interrupted != 0 ? freePartialPath(request.out) : request.out;
    if (target.empty()) {
        removeFolder();
        return report(exitFailed, "interrupted; no free name left for the frames of '" + request.out + "'");
    }
    if (std::rename(folder.c_str(), target.c_str()) != 0) {
        removeFolder();
        return report(exitFailed, "cannot finish '" + target + "': " + std::strerror(errno));
    }
    if (interrupted != 0) {
        return report(exitInterrupted, "interrupted; the frames made so far are in '" + target + "'");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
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
    if (const char* why = loadIntroAssets()) {
        return report(exitFailed, std::string("cannot prepare the intro's pictures and text: ") + why);
    }
    catchInterrupts();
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
