/*
 * Drives mixing on a thread of its own: each pass takes a free block from the sink, has the engine
 * fill it and submits it, until stop() is requested or the sink fails. stop() sets the flag, wakes
 * a sink that may be waiting, joins and only then destroys the sink, so stats are read after the
 * thread has written them; a later call only returns them.
 */
#include "audio/fmod_dll/mixer_thread.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "audio/openmpt/sound_engine.h"

namespace {

int64_t threadCpuNanoseconds()
{
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) {
        return -1;
    }
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

// The thread is the last member declared, so engine, sink and both flags exist before run() starts
// using them.
MixerThread::MixerThread(SoundEngine& engine, std::unique_ptr<BlockSink> sink)
    : engine(engine), sink(std::move(sink)), thread([this] { run(); })
{
}

MixerThread::~MixerThread()
{
    stop();
}

MixerStats MixerThread::stop()
{
    if (thread.joinable()) {
        stopRequested.store(true);
        sink->wake();
        thread.join();
        sink.reset();
    }
    return stats;
}

void MixerThread::run()
{
    const auto started = std::chrono::steady_clock::now();
    const int64_t cpuAtStart = threadCpuNanoseconds();
    while (!stopRequested.load()) {
        int16_t* block = sink->nextBlock(stopRequested);
        if (block == nullptr) {
            break;
        }
        engine.mix(block, mixBlockFrames);
        ++stats.blocks;
        if (!sink->submit()) {
            break;
        }
    }
    if (!stopRequested.load()) {
        std::fprintf(stderr,
                     "fmod.dll: the sound output has gone (device lost or file not writable); "
                     "the music stops\n");
    }
    const int64_t cpuAtEnd = threadCpuNanoseconds();
    stats.cpuNanoseconds = cpuAtStart < 0 || cpuAtEnd < 0 ? -1 : cpuAtEnd - cpuAtStart;
    stats.wallNanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count();
    ended.store(true);
}
