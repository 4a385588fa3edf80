#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/capture_request.h"

// ffmpeg as the video encoder, in a process of its own: the frames go to its standard
// input, the sound to descriptor 3, and it writes the video through descriptor 4 into a
// file this tool made, so the output's name never reaches ffmpeg's own parsing of names
// (where "pipe:1.mkv" or "-y.mkv" mean something else).

// The frames' pixel layout ffmpeg is told to read, and how to pack a frame into it.
const char* encoderFramesFormat(OutputKind kind);

// The mp4's video bitrate at most, in kbit/s: what video sites ask of an upload of that
// size and frame rate, so that noise and fast motion do not make a file they cut down.
int64_t videoBitrateCap(int32_t width, int32_t height, int32_t fps);

// ffmpeg's arguments for the request, starting with the program name.
std::vector<std::string> ffmpegArguments(const CaptureRequest& request);

class EncoderProcess {
public:
    EncoderProcess() = default;
    ~EncoderProcess();  // an encoder still running is killed and waited for
    EncoderProcess(const EncoderProcess&) = delete;
    EncoderProcess& operator=(const EncoderProcess&) = delete;

    // Starts `program` with `args`, writing into `output`. False with `error` set.
    bool start(const std::string& program, const std::vector<std::string>& args, int output, std::string& error);
    int framesInput() const { return frames_; }
    // The sound input passes to the caller, who closes it when the sound is done.
    int takeSoundInput();
    void closeFrames();
    // Waits for the encoder to end: empty when it finished cleanly, else how it ended.
    // Once the capture is interrupted it has a short while to finish its file, then it
    // is killed, so that an encoder stuck on its output cannot hold the tool.
    std::string finish();

private:
    pid_t pid_ = -1;
    int frames_ = -1;  // frames as packed bytes of three colours
    int sound_ = -1;   // 16-bit little-endian stereo at 44100 Hz
};

// Writes all of `data` to a pipe, waiting as long as the reader needs but no longer than
// an interrupt: false when the reader is gone or the capture was interrupted.
bool writeToPipe(int fd, const void* data, size_t size);

// Whether the finished file begins as a video of the kind asked for does.
bool looksLikeVideo(int fd, OutputKind kind);
