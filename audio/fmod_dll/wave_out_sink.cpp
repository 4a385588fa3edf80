#include "audio/fmod_dll/wave_out_sink.h"

#include <windows.h>
#include <mmsystem.h>

#include "audio/openmpt/sound_engine.h"

namespace {

// Four blocks of 1024 frames: about 93 ms queued at 44.1 kHz, a margin of three
// blocks while one is mixed.
constexpr int blocksInFlight = 4;
// A block the device has kept this long means the device has gone (unplugged,
// driver stopped): stop feeding it rather than wait for ever.
constexpr DWORD lostAfterMs = 2000;
constexpr DWORD pollMs = 100;

class WaveOutSink final : public BlockSink {
public:
    WaveOutSink(HWAVEOUT device, HANDLE blockDone) : device(device), blockDone(blockDone)
    {
        for (Block& block : blocks) {
            block.header.lpData = reinterpret_cast<LPSTR>(block.samples);
            block.header.dwBufferLength = sizeof block.samples;
            prepared = prepared && waveOutPrepareHeader(device, &block.header, sizeof block.header) == MMSYSERR_NOERROR;
        }
    }

    ~WaveOutSink() override
    {
        // Returns every queued block at once, marked done.
        waveOutReset(device);
        for (Block& block : blocks) {
            if (block.header.dwFlags & WHDR_PREPARED) {
                waveOutUnprepareHeader(device, &block.header, sizeof block.header);
            }
        }
        waveOutClose(device);
        CloseHandle(blockDone);
    }

    bool ready() const { return prepared; }

    int16_t* nextBlock(const std::atomic<bool>& stop) override
    {
        Block& block = blocks[next];
        DWORD waited = 0;
        // The driver sets WHDR_DONE and then signals the event; the wait orders the read.
        while (block.queued && (block.header.dwFlags & WHDR_DONE) == 0) {
            if (stop.load() || waited >= lostAfterMs) {
                return nullptr;
            }
            if (WaitForSingleObject(blockDone, pollMs) == WAIT_TIMEOUT) {
                waited += pollMs;
            }
        }
        return stop.load() ? nullptr : block.samples;
    }

    bool submit() override
    {
        Block& block = blocks[next];
        block.header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        if (waveOutWrite(device, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
            return false;
        }
        block.queued = true;
        next = (next + 1) % blocksInFlight;
        return true;
    }

    void wake() override { SetEvent(blockDone); }

private:
    struct Block {
        WAVEHDR header{};
        bool queued = false;
        int16_t samples[mixBlockFrames * 2] = {};
    };

    HWAVEOUT device;
    HANDLE blockDone;
    bool prepared = true;
    int next = 0;
    Block blocks[blocksInFlight];
};

}  // namespace

std::unique_ptr<BlockSink> openWaveOut(int sampleRate)
{
    HANDLE blockDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (blockDone == nullptr) {
        return nullptr;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(blockDone), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        CloseHandle(blockDone);
        return nullptr;
    }
    auto sink = std::make_unique<WaveOutSink>(device, blockDone);
    if (!sink->ready()) {
        return nullptr;
    }
    return sink;
}
