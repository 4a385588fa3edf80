#pragma once

#include <cstdint>
#include <string>

// The intro's command line: options for the size of the picture and for softened
// flashes, all off by default.

struct IntroOptions {
    int32_t scale = 1;        // window and surface of scale x 320 by scale x 240 pixels
    bool sizeChosen = false;  // --double or --scale given; else a window follows the screen's scale
    bool fullscreen = false;
    bool softened = false;  // the flashes softened (composeSoftenedFrame)
};

// What a command line decides: run with the options, or end at once with `exitCode`
// after printing `text` (to standard output when the code is 0, else to standard error).
struct CommandLineVerdict {
    bool run = true;
    IntroOptions options;
    int exitCode = 0;
    std::string text;
};

// Reads a command line as Windows hands it to the entry: the arguments only, separated
// by blanks, double quotes grouping. Null or empty means no options.
CommandLineVerdict readIntroCommandLine(const char* commandLine);

// A scale as given after --scale: a whole number from 1 to largestPixelScale, nothing
// else. False leaves `scale` as it was.
bool readPixelScale(const std::string& text, int32_t& scale);

// argv[1..] joined into such a command line.
std::string joinArguments(int argc, char** argv);

extern const char introUsage[];
extern const char introVersion[];
