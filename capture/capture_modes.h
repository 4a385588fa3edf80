#pragma once

#include "capture/capture_request.h"

// intro-capture's outputs, each made whole (or kept as a part on an interrupt); each
// returns the program's exit code.
int captureFrame(const CaptureRequest& request);
int captureAudio(const CaptureRequest& request);
// An mp4 or mkv through ffmpeg.
int captureMovie(const CaptureRequest& request);
// A folder of numbered PNG frames and audio.wav.
int captureFolder(const CaptureRequest& request);
