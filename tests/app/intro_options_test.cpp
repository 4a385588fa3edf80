/*
 * Checks readIntroCommandLine's verdicts on whole command lines. Accepted lines run with their
 * options and no text. Help, version and refused lines do not run, and give an exit code and a
 * text whose first line is fixed. joinArguments builds a line that reads back into the same
 * arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/intro_options.h"

namespace {

struct GoodLine {
    const char* line;
    int32_t scale;
    bool sizeChosen;  // else a window follows the screen's scale
    bool fullscreen;
    bool softened;
};

TEST(IntroCommandLine, AcceptedLinesRunWithTheirSettings)
{
    // Null, empty and blank lines all run with the defaults. Quotes around arguments are dropped,
    // tabs separate like spaces, and --scale takes its value either as the next argument or after
    // '='.
    const GoodLine cases[] = {
        {nullptr, 1, false, false, false},
        {"", 1, false, false, false},
        {"   \t ", 1, false, false, false},
        {"--double", 2, true, false, false},
        {"--scale 1", 1, true, false, false},
        {"--scale 3", 3, true, false, false},
        {"--scale=8", 8, true, false, false},
        {"--fullscreen", 1, false, true, false},
        {"--fullscreen --scale 4", 4, true, true, false},
        {"--double --fullscreen", 2, true, true, false},
        {"\"--scale\" \"5\"", 5, true, false, false},
        {"  --scale\t6  ", 6, true, false, false},
        {"--softened", 1, false, false, true},
        {"--scale 3 --softened --fullscreen", 3, true, true, true},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line == nullptr ? "(null)" : c.line);
        const CommandLineVerdict verdict = readIntroCommandLine(c.line);
        EXPECT_TRUE(verdict.run);
        EXPECT_EQ(verdict.options.scale, c.scale);
        EXPECT_EQ(verdict.options.sizeChosen, c.sizeChosen);
        EXPECT_EQ(verdict.options.fullscreen, c.fullscreen);
        EXPECT_EQ(verdict.options.softened, c.softened);
        // An accepted line prints nothing.
        EXPECT_EQ(verdict.text, "");
    }
}

struct EndingLine {
    const char* line;
    int exitCode;
    const char* firstLine;  // what is printed first; the usage follows an error
};

TEST(IntroCommandLine, HelpVersionAndRefusalsEndAtOnce)
{
    const std::string usageStart = "usage: intro [--double | --scale N] [--fullscreen] [--softened]";
    // Help and version end with 0, and every refusal ends with 2. A --scale value must be 1 to 8
    // with no sign, leading zero or trailing characters, and the next argument is taken as the
    // value even when it looks like an option. The size options, --fullscreen and --softened may
    // each appear once, and flags take no '=' value.
    const EndingLine cases[] = {
        {"--help", 0, "usage: intro [--double | --scale N] [--fullscreen] [--softened]"},
        {"--scale 3 --help", 0, "usage: intro [--double | --scale N] [--fullscreen] [--softened]"},
        {"--version", 0, "CRACKED BY VARDELUNE - AGAIN! intro 1.0"},
        {"--bogus", 2, "intro: unknown option '--bogus'"},
        {"-x", 2, "intro: unknown option '-x'"},
        {"demoplayer", 2, "intro: unexpected argument 'demoplayer'"},
        {"--scale", 2, "intro: --scale needs a value: a whole number from 1 to 8"},
        {"--scale 0", 2, "intro: --scale '0' is not a whole number from 1 to 8"},
        {"--scale 9", 2, "intro: --scale '9' is not a whole number from 1 to 8"},
        {"--scale 03", 2, "intro: --scale '03' is not a whole number from 1 to 8"},
        {"--scale -2", 2, "intro: --scale '-2' is not a whole number from 1 to 8"},
        {"--scale 2x", 2, "intro: --scale '2x' is not a whole number from 1 to 8"},
        {"--scale=", 2, "intro: --scale '' is not a whole number from 1 to 8"},
        {"--scale --fullscreen", 2, "intro: --scale '--fullscreen' is not a whole number from 1 to 8"},
        {"--double --scale 3", 2, "intro: --scale: the size is already set; give --double or --scale N once"},
        {"--scale 2 --scale 2", 2, "intro: --scale: the size is already set; give --double or --scale N once"},
        {"--fullscreen --fullscreen", 2, "intro: --fullscreen given twice"},
        {"--fullscreen=1", 2, "intro: --fullscreen takes no value"},
        {"--softened --softened", 2, "intro: --softened given twice"},
        {"--softened=yes", 2, "intro: --softened takes no value"},
        {"--double=yes", 2, "intro: --double takes no value"},
        // The first problem is the one named, even before a later --help.
        {"--bogus --help", 2, "intro: unknown option '--bogus'"},
    };
    for (const EndingLine& c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLineVerdict verdict = readIntroCommandLine(c.line);
        EXPECT_FALSE(verdict.run);
        EXPECT_EQ(verdict.exitCode, c.exitCode);
        const std::string& text = verdict.text;
        const size_t firstEnd = text.find('\n');
        EXPECT_EQ(text.substr(0, firstEnd), c.firstLine);
        // Help and version are checked only on their first line; after an error the usage starts
        // right after the first newline.
        if (c.exitCode != 0) {
            EXPECT_EQ(text.substr(firstEnd + 1, usageStart.size()), usageStart) << "the usage follows the error";
        }
    }
}

TEST(IntroCommandLine, ArgumentsJoinIntoALineThatReadsBackAlike)
{
    char program[] = "intro";
    char scale[] = "--scale";
    char three[] = "3";
    char blank[] = "a b";
    char* argv[] = {program, scale, three, blank};
    // The program name in argv[0] is left out and the other arguments are joined with single
    // blanks, so with only the program name the line is empty.
    EXPECT_EQ(joinArguments(3, argv), "--scale 3");
    EXPECT_EQ(joinArguments(1, argv), "");
    const std::string withBlank = joinArguments(4, argv);
    // The 33 characters are the error line and its newline, so 'a b' came back as one argument:
    // the join keeps the blank inside it.
    EXPECT_EQ(readIntroCommandLine(withBlank.c_str()).text.substr(0, 33), "intro: unexpected argument 'a b'\n");
}

}  // namespace
