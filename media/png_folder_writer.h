#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/frame_buffer.h"
#include "media/frame_placement.h"

// Writes the frames of a folder capture as frame_000000.png, frame_000001.png, ... in
// `folder`, encoding them on several threads while the next ones are drawn. The frames
// are handed over in order; what is on disk is always a run without gaps, frames 0 to
// written() - 1, plus those still being written.
class PngFolderWriter {
public:
    PngFolderWriter(std::string folder, const FramePlacement& placement, unsigned threads);
    ~PngFolderWriter();
    PngFolderWriter(const PngFolderWriter&) = delete;
    PngFolderWriter& operator=(const PngFolderWriter&) = delete;

    // Takes a copy of the next frame, waiting while every slot is taken. False once a
    // frame could not be written: nothing more is taken.
    bool submit(const FrameBuffer& frame);
    // Waits until every frame handed over is written, then stops the threads. Returns
    // the frames written from 0 on without a gap; `error` names the first failure.
    int64_t finish(std::string& error);
    int64_t written() const;

    static std::string framePath(const std::string& folder, int64_t n);
    // One thread per core, as many as fit in a bound of memory for pictures of this size.
    static unsigned threadsFor(const FramePlacement& placement);

private:
    enum class SlotState { free, ready, busy, done, failed };
    struct Slot {
        std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>();
        SlotState state = SlotState::free;
    };

    void work();
    Slot& slotOf(int64_t n) { return slots_[static_cast<size_t>(n) % slots_.size()]; }

    const std::string folder_;
    const FramePlacement placement_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable slotFreed_;
    int64_t submitted_ = 0;  // frames handed over
    int64_t taken_ = 0;      // frames a thread has started on
    int64_t written_ = 0;    // frames on disk from 0 on
    bool stopping_ = false;
    bool failed_ = false;
    std::string error_;
};
