// A folder of numbered PNG frames and the sound as audio.wav, made side by side and
// renamed into place when whole.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "base/random.h"
#include "capture/capture_modes.h"
#include "capture/capture_steps.h"
#include "capture/interrupt.h"
#include "capture/progress_bar.h"
#include "media/output_files.h"
#include "media/png_folder_writer.h"

namespace {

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
            if (!writer.submit(composeAt(frameTime(request, n)))) {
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

}  // namespace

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
