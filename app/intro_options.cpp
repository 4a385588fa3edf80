/*
 * Turns the intro's command line into a CommandLineVerdict. splitCommandLine cuts the raw line
 * into words, and readIntroCommandLine walks them, filling IntroOptions until a word decides the
 * run on its own. joinArguments rebuilds such a line from argv, so other entries can use the same
 * parser. Help and version end with code 0 and their text; every refusal ends with code 2, giving
 * the reason followed by the usage.
 */
#include "app/intro_options.h"

#include <vector>

#include "platform/display.h"

const char introUsage[] =
    "usage: intro [--double | --scale N] [--fullscreen] [--softened]\n"
    "  --double      a 640x480 window, the same as --scale 2\n"
    "  --scale N     a window of N x 320 by N x 240 pixels, N from 1 to 8\n"
    "  --fullscreen  the whole screen, the picture at the largest whole scale that fits\n"
    "  --softened    softened flashes: the white fades rise gently and the break-ups\n"
    "                dissolve step by step; the same moments and music\n"
    "  --help        this text\n"
    "  --version     the intro's version\n"
    "Without options the intro runs in a 320x240 window kept above the others; on\n"
    "Windows it is scaled to the screen's whole scale (640x480 at 150% and 200%).\n"
    "Esc or closing the window ends it and starts the demo (java demoplayer).\n";

// INTRO_VERSION must expand to a string literal, because it is joined to its neighbours at compile
// time.
const char introVersion[] = "CRACKED BY VARDELUNE - AGAIN! intro " INTRO_VERSION "\n";

namespace {

constexpr int exitUsage = 2;

// A double quote toggles quoting and is dropped, so "a b" gives the single word a b, and a bare ""
// gives an empty word because it sets inWord. Blanks and tabs outside quotes end a word, and runs
// of them add nothing. An unclosed quote runs to the end of the line.
std::vector<std::string> splitCommandLine(const char* commandLine)
{
    std::vector<std::string> words;
    if (commandLine == nullptr) {
        return words;
    }
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char* c = commandLine; *c != '\0'; ++c) {
        if (*c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((*c == ' ' || *c == '\t') && !quoted) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += *c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

CommandLineVerdict refuse(const std::string& why)
{
    return {false, {}, exitUsage, "intro: " + why + "\n" + introUsage};
}

}  // namespace

bool readPixelScale(const std::string& text, int32_t& scale)
{
    static_assert(largestPixelScale <= 9, "read as one digit");
    // Exactly one character from '1' to '0' + largestPixelScale: "3" gives 3, while "10", "03" and
    // "+3" fail and leave scale untouched.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + largestPixelScale) {
        return false;
    }
    scale = text[0] - '0';
    return true;
}

CommandLineVerdict readIntroCommandLine(const char* commandLine)
{
    const std::vector<std::string> words = splitCommandLine(commandLine);
    CommandLineVerdict verdict;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string name = words[i];
        std::string value;
        bool hasValue = false;
        const size_t equals = name.find('=');
        // Only words starting with -- are split at the first '='. For example, --scale=3 gives
        // name --scale and value 3, while -h=1 stays whole and is refused as an unknown option.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
            hasValue = true;
        }
        // Help and version end the reading at once, so later words are never checked; an earlier
        // bad word is refused first.
        if (name == "--help" || name == "-h" || name == "/?") {
            return {false, {}, 0, introUsage};
        }
        if (name == "--version") {
            return {false, {}, 0, introVersion};
        }
        if (name == "--fullscreen" || name == "--softened") {
            // A reference to whichever of the two fields the name selects, so both flags share the
            // value and repeat checks.
            bool& flag = name == "--fullscreen" ? verdict.options.fullscreen : verdict.options.softened;
            if (hasValue) {
                return refuse(name + " takes no value");
            }
            if (flag) {
                return refuse(name + " given twice");
            }
            flag = true;
        } else if (name == "--double" || name == "--scale") {
            // Only one size option may be given: --double --scale 3 is refused, and so is --scale
            // given twice.
            if (verdict.options.sizeChosen) {
                return refuse(name + ": the size is already set; give --double or --scale N once");
            }
            verdict.options.sizeChosen = true;
            if (name == "--double") {
                if (hasValue) {
                    return refuse("--double takes no value");
                }
                verdict.options.scale = 2;
                continue;
            }
            if (!hasValue) {
                if (i + 1 >= words.size()) {
                    return refuse("--scale needs a value: a whole number from 1 to 8");
                }
                // The next word is taken whatever it is, so --scale --fullscreen is refused as a
                // bad scale rather than read as an option.
                value = words[++i];
            }
            if (!readPixelScale(value, verdict.options.scale)) {
                return refuse("--scale '" + value + "' is not a whole number from 1 to 8");
            }
        } else if (name.rfind("-", 0) == 0) {
            return refuse("unknown option '" + name + "'");
        } else {
            return refuse("unexpected argument '" + name + "'");
        }
    }
    // The verdict starts with run true and default options, so an empty line runs at scale 1.
    return verdict;
}

std::string joinArguments(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i > 1) {
            line += ' ';
        }
        // Quoted so that an argument with blanks stays one word; it is refused anyway.
        const bool blank = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        // An empty argument is quoted too, so it survives as an empty word instead of vanishing
        // between the blanks.
        line += blank ? "\"" + argument + "\"" : argument;
    }
    return line;
}
