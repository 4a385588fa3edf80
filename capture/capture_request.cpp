/*
 * Turns the arguments after the program name into a CaptureRequest in three passes.
 * readOptionValues collects each option's raw text by name, checked against the command's required
 * and optional names in commandShapes. applyOption then parses each value into the request, and
 * checkTogether checks what depends on several options at once, picking the output kind from the
 * --out name through readOutput. Values are applied in the map's sorted name order, so no option's
 * parsing may rely on another having been applied first. Every failure returns false with a
 * one-line message in `error`.
 */
#include "capture/capture_request.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/intro_options.h"
#include "capture/capture_sound.h"
#include "media/wav_writer.h"

const char captureUsage[] =
    "usage:\n"
    "  intro-capture frame --at MS --out FILE.png|FILE.raw [--scale K | --size SIZE]\n"
    "  intro-capture video --from MS --seconds S --fps N --out FILE.mkv|FILE.mp4|FOLDER/ [--scale K | --size SIZE]\n"
    "  intro-capture audio --from MS --seconds S --out FILE.wav\n"
    "MS: elapsed milliseconds since the music started (0 to 42949672);\n"
    "S: seconds, up to three decimals; N: frames per second, 1 to 1000;\n"
    "K: frames enlarged K times by whole pixels, 1 to 8 (default 1).\n"
    "SIZE: WIDTHxHEIGHT (even, 640x480 to 7680x4320) or 720p, 1080p, 1440p, 2160p: the frame at the\n"
    "  largest even scale that fits, centred on black; for a video site, --size 2160p with FILE.mp4.\n"
    "FOLDER/: numbered PNG frames and audio.wav; a name without an extension is a folder too.\n";

namespace {

// Only the characters of `text` are lowered, so the suffix must be written in lower case:
// "CLIP.MP4" matches ".mp4", but a suffix ".MP4" would match nothing.
bool endsWith(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

// Whether the last part of the path has an extension; a leading dot only hides a name.
bool hasExtension(const std::string& path)
{
    // For example, "out/clip.v2" has an extension, and "out.d/clip" has none because its dot lies
    // before the last slash. ".hidden" has none because its dot sits at the start, while "clip."
    // counts as having one.
    const size_t start = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && dot > start;
}

bool allDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Whole milliseconds, no sign, within the clock's range.
bool parseMs(const std::string& text, int32_t& ms)
{
    // The nine-digit limit rejects signs, spaces and decimals and keeps stoll within range.
    // "042949673" passes it, parses to 42949673, and is then refused by the range check.
    if (!allDigits(text) || text.size() > 9) {
        return false;
    }
    const int64_t value = std::stoll(text);
    if (value > maxElapsedMs) {
        return false;
    }
    ms = static_cast<int32_t>(value);
    return true;
}

enum class SecondsParse { ok, malformed, beyondClock };

// Seconds with up to three decimals, as whole milliseconds within the clock's range.
SecondsParse parseSeconds(const std::string& text, int32_t& ms)
{
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // "1.5" splits into "1" and "5", and "5." into "5" and "". ".5" is malformed because the whole
    // part is empty.
    if (!allDigits(whole) || (!fraction.empty() && !allDigits(fraction)) || fraction.size() > 3) {
        return SecondsParse::malformed;
    }
    // Leading zeros do not count toward the nine-digit limit. The min keeps one digit when the
    // whole part is all zeros, so "0000000000.5" counts as one digit and is not refused here.
    const size_t firstDigit = std::min(whole.find_first_not_of('0'), whole.size() - 1);
    if (whole.size() - firstDigit > 9) {
        return SecondsParse::beyondClock;
    }
    // The fraction is padded to milliseconds, so "1.5" becomes 1 * 1000 + 500 = 1500.
    fraction.resize(3, '0');
    const int64_t value = std::stoll(whole) * 1000 + std::stoll(fraction);
    if (value > maxElapsedMs) {
        return SecondsParse::beyondClock;
    }
    ms = static_cast<int32_t>(value);
    return SecondsParse::ok;
}

// `options` must all be given, `optional` may be left out, and any name in neither is refused.
struct CommandShape {
    CaptureCommand command;
    std::vector<std::string> options;
    std::vector<std::string> optional;
};

const std::map<std::string, CommandShape> commandShapes = {
    {"frame", {CaptureCommand::frame, {"--at", "--out"}, {"--scale", "--size"}}},
    {"video", {CaptureCommand::video, {"--from", "--seconds", "--fps", "--out"}, {"--scale", "--size"}}},
    {"audio", {CaptureCommand::audio, {"--from", "--seconds", "--out"}, {}}},
};

bool fail(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

// Runs after every value has been applied, so request.out already holds the --out text; `out` is
// the same string, so the erase below changes it too.
bool readOutput(CaptureRequest& request, std::string& error)
{
    const std::string& out = request.out;
    if (out.empty()) {
        return fail(error, "--out needs a file name");
    }
    switch (request.command) {
    case CaptureCommand::frame:
        if (endsWith(out, ".png")) {
            request.outputKind = OutputKind::png;
        } else if (endsWith(out, ".raw")) {
            request.outputKind = OutputKind::raw;
        } else {
            return fail(error, "frame output '" + out + "' must end in .png or .raw");
        }
        break;
    case CaptureCommand::video:
        if (endsWith(out, ".mkv")) {
            request.outputKind = OutputKind::mkv;
        } else if (endsWith(out, ".mp4")) {
            request.outputKind = OutputKind::mp4;
        } else if (out.back() == '/' || !hasExtension(out)) {
            request.outputKind = OutputKind::folder;
            // The folder's own name, whatever the slashes: it is made beside it and renamed.
            request.out.erase(out.find_last_not_of('/') + 1);
            if (request.out.empty()) {
                return fail(error, "video output '/' is not a folder that can be made");
            }
        } else {
            return fail(error, "video output '" + out +
                                   "' must be a .mkv or .mp4 file, or a folder: a name ending in '/' "
                                   "or without an extension");
        }
        break;
    case CaptureCommand::audio:
        if (!endsWith(out, ".wav")) {
            return fail(error, "audio output '" + out + "' must end in .wav");
        }
        request.outputKind = OutputKind::wav;
        break;
    case CaptureCommand::help:
        break;
    }
    return true;
}

// The options after the command, each once, with its value (after a space or '=');
// every required one present.
bool readOptionValues(const std::vector<std::string>& args, const CommandShape& shape,
                      std::map<std::string, std::string>& values, std::string& error)
{
    // The scan starts at 1 because args[0] is the command.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        const size_t equals = name.find('=');
        // Only arguments starting with "--" are split, at their first '=': "--out=a=b.png" gives
        // name "--out" and value "a=b.png".
        const bool inlineValue = name.rfind("--", 0) == 0 && equals != std::string::npos;
        if (inlineValue) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const auto& required = shape.options;
        const auto& optional = shape.optional;
        if (std::find(required.begin(), required.end(), name) == required.end() &&
            std::find(optional.begin(), optional.end(), name) == optional.end()) {
            return fail(error, "unknown option '" + name + "' for " + args[0]);
        }
        // Checked before the value is taken, so a repeat is reported even when its value is
        // missing.
        if (values.count(name) != 0) {
            return fail(error, "option " + name + " given twice");
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                return fail(error, "option " + name + " needs a value");
            }
            // The next argument becomes the value whatever it looks like: "--out --fps" makes
            // "--fps" the file name.
            value = args[++i];
        }
        values[name] = value;
    }
    for (const std::string& name : shape.options) {
        if (values.count(name) == 0) {
            return fail(error, "missing option " + name + " for " + args[0]);
        }
    }
    return true;
}

// One option's value read into the request.
bool applyOption(const std::string& name, const std::string& value, CaptureRequest& request, std::string& error)
{
    // Both names fill fromMs, and each command's shape admits only one of them.
    if (name == "--at" || name == "--from") {
        if (!parseMs(value, request.fromMs)) {
            return fail(error, name + " '" + value + "' is not a time: whole milliseconds from 0 to 42949672");
        }
    } else if (name == "--seconds") {
        const SecondsParse parsed = parseSeconds(value, request.durationMs);
        if (parsed == SecondsParse::beyondClock) {
            return fail(error,
                        "--seconds '" + value + "' is longer than the intro's clock runs: at most 42949.672 seconds");
        }
        // A malformed value leaves durationMs untouched. "0" and "0.000" parse but are refused as
        // not positive.
        if (parsed != SecondsParse::ok || request.durationMs == 0) {
            return fail(error, "--seconds '" + value + "' is not a positive number of seconds (up to 3 decimals)");
        }
    } else if (name == "--fps") {
        // The four-digit limit keeps stoi in range, so "0001" is taken as 1 while "01000" is
        // refused, though its value is 1000.
        if (!allDigits(value) || value.size() > 4 || std::stoi(value) < 1 || std::stoi(value) > 1000) {
            return fail(error, "--fps '" + value + "' is not a whole number from 1 to 1000");
        }
        request.fps = std::stoi(value);
    } else if (name == "--scale") {
        if (!readPixelScale(value, request.scale)) {
            return fail(error, "--scale '" + value + "' is not a whole number from 1 to 8");
        }
        // --scale and --size both set placement; checkTogether refuses the pair.
        request.placement = placementForScale(request.scale);
    } else if (name == "--size") {
        int32_t width = 0;
        int32_t height = 0;
        if (!readCaptureSize(value, width, height, error)) {
            return false;
        }
        request.placement = placementForSize(width, height);
    } else {
        // Only --out reaches here, since readOptionValues admits only the names of the shapes and
        // every other one is handled above.
        request.out = value;
    }
    return true;
}

// What only the options together say: one size, a span the clock reaches, an output
// of the command's kind, sound a WAV can hold.
bool checkTogether(std::map<std::string, std::string>& values, CaptureRequest& request, std::string& error)
{
    // Both would already have set placement, with --size applied last in map order, so giving both
    // is refused instead.
    if (values.count("--scale") != 0 && values.count("--size") != 0) {
        return fail(error, "--scale and --size both set the picture's size; give one of them");
    }
    // For a frame, durationMs stays 0 and only the moment itself is checked. --from 42949000
    // --seconds 1 ends at 42950000 and is refused.
    if (static_cast<int64_t>(request.fromMs) + request.durationMs > maxElapsedMs) {
        return fail(error, "the span ends after 42949672 ms, where the intro's clock wraps");
    }
    if (!readOutput(request, error)) {
        return false;
    }
    // A folder output carries its sound as audio.wav, so it has the same limit.
    const bool wav = request.outputKind == OutputKind::wav || request.outputKind == OutputKind::folder;
    const int64_t endMs = static_cast<int64_t>(request.fromMs) + request.durationMs;
    // The count is taken as the difference of sampleFrameAt at both ends, the same way the sound
    // is rendered.
    if (wav && sampleFrameAt(endMs) - sampleFrameAt(request.fromMs) > maxWavSampleFrames) {
        return fail(error, "--seconds '" + values["--seconds"] +
                               "' is more sound than a WAV file can hold (at most about 24347 seconds)");
    }
    return true;
}

}  // namespace

bool parseCaptureRequest(const std::vector<std::string>& args, CaptureRequest& request, std::string& error)
{
    // Cleared first so that nothing from an earlier parse survives into this one.
    request = CaptureRequest{};
    if (args.empty()) {
        return fail(error, "no command given");
    }
    // Help is recognised only as the first argument, and anything after it is ignored.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        request.command = CaptureCommand::help;
        return true;
    }
    const auto shape = commandShapes.find(args[0]);
    if (shape == commandShapes.end()) {
        return fail(error, "unknown command '" + args[0] + "'");
    }
    request.command = shape->second.command;
    std::map<std::string, std::string> values;
    if (!readOptionValues(args, shape->second, values, error)) {
        return false;
    }
    for (const auto& [name, value] : values) {
        if (!applyOption(name, value, request, error)) {
            return false;
        }
    }
    return checkTogether(values, request, error);
}
