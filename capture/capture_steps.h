#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "capture/capture_request.h"
#include "media/output_files.h"
#include "media/wav_writer.h"
#include "render/frame_buffer.h"

// What intro-capture's outputs share: messages and exit codes, the frame drawn at a
// moment, the span's frame times, and its sound written as a WAV.

inline constexpr int exitUsage = 2;
inline constexpr int exitFailed = 1;

// Prints "intro-capture: MESSAGE" and returns `code`.
int report(int code, const std::string& message);
// Whether Ctrl-C or SIGTERM came.
bool interrupted();
int reportInterrupted(const std::string& message);

// The frame of `elapsedMs`, drawn as a pass of the intro's main loop draws it; valid
// until the next call.
const FrameBuffer& composeAt(int64_t elapsedMs);

int64_t frameTime(const CaptureRequest& request, int64_t n);
int64_t frameCount(const CaptureRequest& request);
// Sample frames of the span from its start to where frame `n` starts (or the span ends).
uint64_t soundBeforeFrame(const CaptureRequest& request, int64_t n);

// Writes the span's sound as a WAV until done, interrupted or `stop` is set; the
// header's sizes are set for what was written. False with `error` set on failure.
bool writeSound(const CaptureRequest& request, int32_t fps, WavWriter& wav, bool showProgress,
                const std::atomic<bool>& stop, std::string& error, const std::string& name);

// On an interrupt the part already made is closed properly and kept under a name that says so.
int keepPartial(PendingFile& file, const std::string& note = "");
