#pragma once

// A switch for tests and for users chasing a silent intro: with the environment
// variable INTRO_FMOD_CALL_LOG naming a file, every call the program makes (but
// FSOUND_GetMixer, which the DSP units ask on every block) is written to it, one
// line each, in order, after the milliseconds since the first call. Only the
// program's own thread calls these.
void logCall(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Writes what is buffered; the log is complete after FSOUND_Close.
void flushCallLog();
