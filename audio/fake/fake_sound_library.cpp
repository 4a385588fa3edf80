/*
 * Stands in for the sound library's calls so that tests can record them. Each recorded call
 * becomes one printf-style line in fakeSound.calls. Answers come from fakeSound's scripted fields.
 * Handles are the addresses of two static dummies, which lets later calls tell this fake's handles
 * from others. Tests call resetFakeSound before a run.
 */
#include "audio/fake/fake_sound_library.h"

#include <cstdarg>
#include <cstdio>

FakeSoundLibrary fakeSound;

// These bodies complete the library's opaque types, so that static instances can exist and hand
// out their addresses.
struct FMUSIC_MODULE {
    int unused;
};
struct FSOUND_DSPUNIT {
    int unused;
};

namespace {

FMUSIC_MODULE theModule;
FSOUND_DSPUNIT theUnit;

std::string handleName(const void* handle, const void* ours, const char* name)
{
    if (handle == nullptr) return "null";
    return handle == ours ? name : "other";
}

void record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void record(const char* format, ...)
{
    // Recorded lines longer than 159 characters are cut.
    char line[160];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    fakeSound.calls.emplace_back(line);
}

}  // namespace

void resetFakeSound()
{
    // This restores the scripted answers and clears the counts. The handles keep the same
    // addresses.
    fakeSound = FakeSoundLibrary{};
}

FMUSIC_MODULE* fakeSoundModule()
{
    return &theModule;
}
FSOUND_DSPUNIT* fakeSoundUnit()
{
    return &theUnit;
}

extern "C" {

signed char FSOUND_API FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned int flags)
{
    record("FSOUND_Init(%d, %d, %u)", mixRate, maxSoftwareChannels, flags);
    return fakeSound.initResult;
}

void FSOUND_API FSOUND_Close()
{
    record("FSOUND_Close()");
}

// This call is not recorded: only the scripted value is returned.
signed char FSOUND_API FSOUND_GetMixer()
{
    return fakeSound.mixer;
}

FMUSIC_MODULE* FSOUND_API FMUSIC_LoadSongEx(const char* nameOrData, int offset, int length, unsigned int mode,
                                            const int* sampleList, int sampleListCount)
{
    record("FMUSIC_LoadSongEx(%s, %d, %d, 0x%X, %s, %d)", nameOrData != nullptr ? "data" : "null", offset, length, mode,
           sampleList != nullptr ? "list" : "null", sampleListCount);
    // Only the pointer is kept, so the caller's buffer must outlive any reading of songData.
    fakeSound.songData = nameOrData;
    return fakeSound.loadFails ? nullptr : &theModule;
}

signed char FSOUND_API FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    record("FMUSIC_PlaySong(%s)", handleName(module, &theModule, "module").c_str());
    return 1;
}

signed char FSOUND_API FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    record("FMUSIC_FreeSong(%s)", handleName(module, &theModule, "module").c_str());
    return 1;
}

FSOUND_DSPUNIT* FSOUND_API FSOUND_DSP_Create(FSOUND_DSPCALLBACK callback, int priority, void* userValue)
{
    record("FSOUND_DSP_Create(%s, %d, %s)", callback != nullptr ? "callback" : "null", priority,
           userValue != nullptr ? "value" : "null");
    // The callback is kept so that a test can drive the DSP unit itself.
    fakeSound.dspCallback = callback;
    return &theUnit;
}

signed char FSOUND_API FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, signed char active)
{
    // Any handle but theUnit counts as other, whatever `active` says.
    if (unit != &theUnit) {
        ++fakeSound.switchedOther;
    } else if (active != 0) {
        ++fakeSound.switchedOn;
    } else {
        ++fakeSound.switchedOff;
    }
    return 1;
}

}  // extern "C"
