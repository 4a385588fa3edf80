#include "media/png_folder_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/frame_canvas.h"
#include "media/output_files.h"
#include "media/png_encoder.h"

namespace {

// Two frames per thread: one being encoded, one drawn and waiting.
constexpr size_t slotsPerThread = 2;

// What the encoding threads may hold together. Each keeps the picture about three times
// over: its pixels (4 bytes each), the rows to compress and the PNG (3 each at most).
constexpr size_t threadMemoryBytes = size_t{2} << 30;
constexpr size_t bytesPerPixelPerThread = 10;

}  // namespace

PngFolderWriter::PngFolderWriter(std::string folder, const FramePlacement& placement, unsigned threads)
    : folder_(std::move(folder)), placement_(placement), slots_(slotsPerThread * std::max(1u, threads))
{
    for (unsigned i = 0; i < std::max(1u, threads); ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

PngFolderWriter::~PngFolderWriter()
{
    std::string ignored;
    finish(ignored);
}

std::string PngFolderWriter::framePath(const std::string& folder, int64_t n)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(n));
    return folder + name;
}

unsigned PngFolderWriter::threadsFor(const FramePlacement& placement)
{
    const size_t perThread = static_cast<size_t>(placement.width) * placement.height * bytesPerPixelPerThread;
    const size_t fitting = std::max<size_t>(1, threadMemoryBytes / perThread);
    return static_cast<unsigned>(std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), fitting));
}

bool PngFolderWriter::submit(const FrameBuffer& frame)
{
    std::unique_lock lock(mutex_);
    Slot& slot = slotOf(submitted_);
    slotFreed_.wait(lock, [&] { return slot.state == SlotState::free || failed_; });
    if (failed_) {
        return false;
    }
    // A free slot is the caller's alone until it is marked ready.
    lock.unlock();
    std::memcpy(slot.frame.get(), &frame, sizeof frame);
    lock.lock();
    slot.state = SlotState::ready;
    ++submitted_;
    workReady_.notify_one();
    return true;
}

int64_t PngFolderWriter::finish(std::string& error)
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
    std::lock_guard lock(mutex_);
    error = error_;
    return written_;
}

int64_t PngFolderWriter::written() const
{
    std::lock_guard lock(mutex_);
    return written_;
}

void PngFolderWriter::work()
{
    FrameCanvas canvas(placement_);
    PngEncoder encoder;
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [&] { return taken_ < submitted_ || stopping_; });
        // Stopping still writes every frame handed over.
        if (taken_ == submitted_) {
            return;
        }
        const int64_t n = taken_++;
        Slot& slot = slotOf(n);
        slot.state = SlotState::busy;
        lock.unlock();
        const std::vector<uint8_t>& png = encoder.encode(canvas.draw(*slot.frame), placement_.width, placement_.height);
        std::string error;
        const bool stored = !png.empty() && writeNewFile(framePath(folder_, n), png, error);
        lock.lock();
        slot.state = stored ? SlotState::done : SlotState::failed;
        if (!stored && !failed_) {
            failed_ = true;
            error_ = error.empty() ? "cannot encode '" + framePath(folder_, n) + "'" : error;
        }
        // Slots are given back in order, so that the frames on disk stay a run from 0.
        while (written_ < taken_ && slotOf(written_).state == SlotState::done) {
            slotOf(written_).state = SlotState::free;
            ++written_;
        }
        slotFreed_.notify_all();
    }
}
