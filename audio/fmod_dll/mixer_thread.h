#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "audio/fmod_dll/block_sink.h"

class SoundEngine;

// What the mixer thread did over its life, for the figures a test or a user wants.
struct MixerStats {
    int64_t blocks = 0;
    int64_t cpuNanoseconds = -1;  // the thread's own CPU time; -1 when unknown
    int64_t wallNanoseconds = 0;
};

// The library's own thread: mixes one block of the engine at a time into the sink,
// as fast as the sink takes them, from construction until stop() or until the sink
// is gone (the device lost: the music stops, the calls go on working).
class MixerThread {
public:
    MixerThread(SoundEngine& engine, std::unique_ptr<BlockSink> sink);
    ~MixerThread();
    MixerThread(const MixerThread&) = delete;
    MixerThread& operator=(const MixerThread&) = delete;

    // Stops after the block in hand, joins the thread and closes the sink.
    MixerStats stop();
    // False once the sink has gone and nothing more is mixed.
    bool running() const { return !ended.load(); }

private:
    void run();

    SoundEngine& engine;
    std::unique_ptr<BlockSink> sink;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> ended{false};
    MixerStats stats;  // written by the thread, read after the join
    std::thread thread;
};
