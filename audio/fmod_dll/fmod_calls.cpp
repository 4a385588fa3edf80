// fmod.dll for the Windows intro: the sound library's eight calls on the same
// libopenmpt engine as the Linux build, mixed on a thread of the library's own into
// waveOut, or, with INTRO_FMOD_WAV naming a file, into that file at real-time pace.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "audio/fmod_dll/call_log.h"
#include "audio/fmod_dll/mixer_thread.h"
#include "audio/fmod_dll/wav_file_sink.h"
#include "audio/fmod_dll/wave_out_sink.h"
#include "audio/openmpt/sound_engine.h"

namespace {

// The rates libopenmpt renders at.
constexpr int lowestMixRate = 8000;
constexpr int highestMixRate = 192000;

struct Library {
    explicit Library(int mixRate) : engine(mixRate, FSOUND_MIXER_INT16) {}
    SoundEngine engine;
    std::unique_ptr<MixerThread> mixer;
};

// Created by FSOUND_Init, destroyed by FSOUND_Close. Never destroyed at process
// exit: by then Windows has ended the mixer thread, and joining it is not allowed.
Library* library = nullptr;

std::unique_ptr<BlockSink> openOutput(int mixRate)
{
    const char* wavPath = std::getenv("INTRO_FMOD_WAV");
    if (wavPath == nullptr || *wavPath == '\0') {
        return openWaveOut(mixRate);
    }
    std::unique_ptr<WavFileSink> file = WavFileSink::create(wavPath, mixRate);
    if (!file) {
        std::fprintf(stderr, "fmod.dll: cannot write the sound to %s: %s\n", wavPath, std::strerror(errno));
    }
    return file;
}

// The first bytes of a module in memory, printable, for the call log.
void describeData(const char* data, int length, char (&text)[24])
{
    int n = 0;
    for (; data != nullptr && n < length && n < 17; ++n) {
        const char c = data[n];
        text[n] = c >= 0x20 && c < 0x7F && c != '"' ? c : '.';
    }
    text[n] = '\0';
}

const char* orNull(const void* pointer)
{
    return pointer == nullptr ? "null" : "set";
}

}  // namespace

extern "C" {

signed char FSOUND_API FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned int flags)
{
    signed char result = 1;
    if (library == nullptr) {
        std::unique_ptr<BlockSink> output;
        if (mixRate >= lowestMixRate && mixRate <= highestMixRate) {
            output = openOutput(mixRate);
        }
        if (output) {
            library = new Library(mixRate);
            // From now on blocks of silence go out, so that a song starts with the next one.
            library->mixer = std::make_unique<MixerThread>(library->engine, std::move(output));
        } else {
            result = 0;
        }
    }
    logCall("FSOUND_Init(%d, %d, %u) = %d", mixRate, maxSoftwareChannels, flags, result);
    flushCallLog();
    return result;
}

void FSOUND_API FSOUND_Close()
{
    if (library != nullptr) {
        const MixerStats stats = library->mixer->stop();
        const long long latency = library->engine.startLatencyNanoseconds();
        delete library;
        library = nullptr;
        logCall(
            "FSOUND_Close() after %lld blocks, mixer thread CPU %lld us over %lld us, first song block %lld us "
            "after FMUSIC_PlaySong",
            static_cast<long long>(stats.blocks), static_cast<long long>(stats.cpuNanoseconds / 1000),
            static_cast<long long>(stats.wallNanoseconds / 1000), latency < 0 ? -1LL : latency / 1000);
    } else {
        logCall("FSOUND_Close()");
    }
    flushCallLog();
}

signed char FSOUND_API FSOUND_GetMixer()
{
    if (const SoundEngine* engine = SoundEngine::mixingOnThisThread()) {
        return engine->mixerType();
    }
    return library != nullptr ? library->engine.mixerType() : FSOUND_MIXER_INT16;
}

FMUSIC_MODULE* FSOUND_API FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode,
                                            const int* sampleList, int sampleListCount)
{
    FMUSIC_MODULE* module = nullptr;
    // Only loading from memory is offered; the intro has no files.
    if (library != nullptr && (mode & FSOUND_LOADMEMORY) != 0 && nameOrData != nullptr && offset >= 0 && length > 0) {
        module = library->engine.loadModule(nameOrData + offset, static_cast<size_t>(length));
    }
    char start[24] = "";
    if ((mode & FSOUND_LOADMEMORY) != 0 && offset >= 0 && length > 0) {
        describeData(nameOrData == nullptr ? nullptr : nameOrData + offset, length, start);
    }
    logCall("FMUSIC_LoadSongEx(%s \"%s\", %d, %d, 0x%x, %s, %d) = %s", orNull(nameOrData), start, offset, length, mode,
            orNull(sampleList), sampleListCount, orNull(module));
    flushCallLog();
    return module;
}

signed char FSOUND_API FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    const signed char result = library != nullptr && library->engine.play(module) ? 1 : 0;
    logCall("FMUSIC_PlaySong(%s) = %d", orNull(module), result);
    // Once per song; a test reads the song's start from it while the intro runs.
    flushCallLog();
    return result;
}

signed char FSOUND_API FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    const signed char result = library != nullptr && library->engine.freeModule(module) ? 1 : 0;
    logCall("FMUSIC_FreeSong(%s) = %d", orNull(module), result);
    return result;
}

FSOUND_DSPUNIT* FSOUND_API FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int priority, void* userValue)
{
    FSOUND_DSPUNIT* unit = library != nullptr ? library->engine.createUnit(callback, priority, userValue) : nullptr;
    logCall("FSOUND_DSP_Create(%s, %d, %s) = %s", orNull(reinterpret_cast<void*>(callback)), priority,
            orNull(userValue), orNull(unit));
    flushCallLog();
    return unit;
}

signed char FSOUND_API FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active)
{
    const signed char result = library != nullptr && library->engine.setActive(unit, active != 0) ? 1 : 0;
    logCall("FSOUND_DSP_SetActive(%s, %d) = %d", orNull(unit), active, result);
    return result;
}

}  // extern "C"
