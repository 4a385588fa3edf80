#pragma once

#include <atomic>
#include <cstdint>

// Where the mixer thread's blocks go: a sound device or a file. Blocks are
// interleaved stereo 16-bit, mixBlockFrames sample frames each.
class BlockSink {
public:
    virtual ~BlockSink() = default;

    // Waits until the next block may be mixed and returns where to mix it; null when
    // `stop` was raised or the output is gone (a lost device, a failed write).
    virtual int16_t* nextBlock(const std::atomic<bool>& stop) = 0;
    // Hands the block returned by nextBlock on. False when the output is gone.
    virtual bool submit() = 0;
    // Wakes a nextBlock that waits, so that it sees `stop` at once.
    virtual void wake() {}
};
