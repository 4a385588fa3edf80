#include "capture/encoder_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <thread>

#include "render/frame_buffer.h"
#include "media/image_files.h"
#include "capture/interrupt.h"

extern char** environ;

namespace {

constexpr int soundDescriptor = 3;
constexpr int outputDescriptor = 4;
// The largest pipe an unprivileged process may ask for: a few frames in flight.
constexpr int pipeBytes = 1 << 20;
// How long an interrupted encoder may take to finish its file: a healthy one needs a
// few milliseconds, and the whole capture is to end within a second of the interrupt.
constexpr auto finishGrace = std::chrono::milliseconds(700);
constexpr int childPollMs = 20;

// A copy of `fd` numbered above every descriptor the child takes, closed on exec, so
// that putting one in place cannot overwrite another.
int above(int fd)
{
    return fcntl(fd, F_DUPFD_CLOEXEC, outputDescriptor + 1);
}

bool makePipe(int fds[2], std::string& error)
{
    int made[2];
    if (pipe2(made, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    for (int end = 0; end < 2; ++end) {
        fds[end] = above(made[end]);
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
    // Our end never blocks, so that a write can wait for the reader and an interrupt at once.
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    return true;
}

void closeIfOpen(int& fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

std::string describeEnd(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == 0 ? "" : "ffmpeg exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    }
    return "ffmpeg ended in an unknown way";
}

// What the frames are, said to ffmpeg for its input and its output, which writes them into
// the H.264 stream and the mp4's colr box: players that guess pick BT.601 for small sizes.
const std::vector<std::string> colourTags = {"-color_range",     "tv",    "-colorspace", "bt709",
                                             "-color_primaries", "bt709", "-color_trc",  "bt709"};

// 0.14 bits a pixel: 70 Mbit/s at 2160p and 60 fps, 17 at 1080p, the top of what video
// sites recommend for uploads; small pictures get at least a 1080p upload's 8 Mbit/s.
constexpr int64_t capBitsPer1000Pixels = 140;
constexpr int64_t minimumBitrateKbps = 8000;

}  // namespace

int64_t videoBitrateCap(int32_t width, int32_t height, int32_t fps)
{
    const int64_t pixelsPerSecond = int64_t{width} * height * fps;
    return std::max<int64_t>(minimumBitrateKbps, pixelsPerSecond * capBitsPer1000Pixels / 1000 / 1000);
}

const char* encoderFramesFormat(OutputKind kind)
{
    // The lossless encoder takes rgb24 as it is. The mp4's 4:2:0 is made here, so that
    // each 2x2 block of one colour keeps it (ffmpeg's scaler would filter across blocks).
    return kind == OutputKind::mp4 ? "yuv420p" : "rgb24";
}

std::vector<std::string> ffmpegArguments(const CaptureRequest& request)
{
    const bool mp4 = request.outputKind == OutputKind::mp4;
    const FramePlacement& picture = request.placement;
    std::vector<std::string> args = {
        "ffmpeg",       "-nostdin",
        "-hide_banner", "-loglevel",
        "error",        "-y",
        "-f",           "rawvideo",
        "-pix_fmt",     encoderFramesFormat(request.outputKind),
        "-video_size",  std::to_string(picture.width) + "x" + std::to_string(picture.height),
        "-framerate",   std::to_string(request.fps),
        "-i",           "pipe:0",
        "-f",           "s16le",
        "-ar",          std::to_string(wavSampleRate),
        "-ac",          "2",
        "-i",           "pipe:" + std::to_string(soundDescriptor),
        "-map",         "0:v",
        "-map",         "1:a",
    };
    if (mp4) {
        // The frames' colours, said of the input and again of the output.
        args.insert(std::find(args.begin(), args.end(), "-i"), colourTags.begin(), colourTags.end());
        // For sharing: what every player takes. The fast AAC coder takes a third of the
        // default's time, which would otherwise be the longest step of the whole capture.
        // x264's output depends on its thread count, so it is fixed for the same bytes everywhere.
        const std::string maxRate = std::to_string(videoBitrateCap(picture.width, picture.height, request.fps));
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-crf", "16", "-maxrate", maxRate + "k",
                                 "-bufsize", maxRate + "k", "-pix_fmt", "yuv420p", "-threads:v", "2"});
        args.insert(args.end(), colourTags.begin(), colourTags.end());
        args.insert(args.end(), {"-c:a", "aac", "-aac_coder", "fast", "-b:a", "192k", "-f", "mp4"});
    } else {
        // Lossless and quick to encode: every pixel's colour as the frame holds it, the sound as mixed.
        // The container's optional CRC of every cluster would cost a tenth of the capture.
        args.insert(args.end(), {"-c:v", "ffvhuff", "-c:a", "flac", "-f", "matroska", "-write_crc32", "0"});
    }
    // Bit-exact muxing and no metadata, so that the same arguments give the same bytes;
    // the sound is cut where the frames end when a capture is interrupted. The output is
    // the file behind our descriptor: seekable, as the MP4 muxer needs, and named by a
    // path that is ours, not the user's.
    args.insert(args.end(), {"-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-map_metadata",
                             "-1", "-shortest", "file:/dev/fd/" + std::to_string(outputDescriptor)});
    return args;
}

EncoderProcess::~EncoderProcess()
{
    closeIfOpen(frames_);
    closeIfOpen(sound_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

bool EncoderProcess::start(const std::string& program, const std::vector<std::string>& args, int output,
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
    int file = above(output);
    if (file < 0) {
        error = std::string("cannot hand the output to ffmpeg: ") + std::strerror(errno);
        for (int fd : {video[0], video[1], sound[0], sound[1]}) {
            close(fd);
        }
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copies; the originals close at exec.
    posix_spawn_file_actions_adddup2(&actions, video[0], 0);
    posix_spawn_file_actions_adddup2(&actions, sound[0], soundDescriptor);
    posix_spawn_file_actions_adddup2(&actions, file, outputDescriptor);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group keeps Ctrl-C away from ffmpeg: we end its input, it finishes the file.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const int result = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(video[0]);
    close(sound[0]);
    close(file);
    if (result != 0) {
        pid_ = -1;
        close(video[1]);
        close(sound[1]);
        error = "cannot start '" + program + "': " + std::strerror(result);
        return false;
    }
    frames_ = video[1];
    sound_ = sound[1];
    return true;
}

int EncoderProcess::takeSoundInput()
{
    const int fd = sound_;
    sound_ = -1;
    return fd;
}

void EncoderProcess::closeFrames()
{
    closeIfOpen(frames_);
}

std::string EncoderProcess::finish()
{
    closeIfOpen(frames_);
    closeIfOpen(sound_);
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline{};
    bool killed = false;
    int status = 0;
    for (;;) {
        const pid_t waited = waitpid(pid_, &status, WNOHANG);
        if (waited == pid_) {
            break;
        }
        if (waited < 0 && errno != EINTR) {
            // A lost child must not read as a clean exit: nothing is known about its file.
            pid_ = -1;
            return std::string("cannot wait for ffmpeg: ") + std::strerror(errno);
        }
        if (interruptSignal() != 0) {
            const Clock::time_point now = Clock::now();
            if (deadline == Clock::time_point{}) {
                deadline = now + finishGrace;
            }
            if (!killed && now >= deadline) {
                kill(pid_, SIGKILL);
                killed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else {
            // Returns at once when an interrupt arrives, else looks at the child again soon.
            pollfd wake = {interruptDescriptor(), POLLIN, 0};
            poll(&wake, wake.fd >= 0 ? 1 : 0, childPollMs);
        }
    }
    pid_ = -1;
    if (killed) {
        return "ffmpeg did not finish the file within " + std::to_string(finishGrace.count()) +
               " ms of the interrupt and was stopped";
    }
    return describeEnd(status);
}

bool writeToPipe(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        if (interruptSignal() != 0) {
            return false;
        }
        const ssize_t n = ::write(fd, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            return false;
        }
        // The reader is behind: wait until it takes more, or an interrupt comes.
        pollfd waits[2] = {{fd, POLLOUT, 0}, {interruptDescriptor(), POLLIN, 0}};
        if (poll(waits, waits[1].fd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool looksLikeVideo(int fd, OutputKind kind)
{
    uint8_t head[8] = {};
    if (pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) {
        return false;
    }
    if (kind == OutputKind::mp4) {
        return std::memcmp(head + 4, "ftyp", 4) == 0;  // the first box of an MP4 file
    }
    static constexpr uint8_t ebml[4] = {0x1A, 0x45, 0xDF, 0xA3};  // Matroska's EBML header
    return std::memcmp(head, ebml, sizeof ebml) == 0;
}
