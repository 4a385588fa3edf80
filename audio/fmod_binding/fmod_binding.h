#pragma once

// The sound library's eight calls in intro.exe forward to fmod.dll, loaded at run
// time rather than imported, so the intro starts without it. FSOUND_Init binds on
// first use: fmod.dll from the program's own folder, each call under its plain name
// or a stdcall-decorated one ("FSOUND_Init@12", "_FSOUND_Init@12"). Without the DLL,
// or with one that lacks a call, nothing is bound and every call does nothing and
// returns 0 or null: the intro runs silent.

// Binds the library at `path`; false, with nothing bound, when it cannot be loaded
// or lacks a call. A second successful bind replaces the first. For tests.
bool bindSoundLibrary(const char* path);

// Whether the eight calls currently reach a library.
bool soundLibraryBound();

// The names a call may be exported under, plain first, for `argumentBytes` bytes of
// stdcall arguments; writes up to three names of at most 63 characters into `names`.
int exportNames(const char* call, int argumentBytes, char names[3][64]);
