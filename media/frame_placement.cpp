/*
 * Turns a --size text into a picture size, either by name or as WIDTHxHEIGHT checked against the
 * range and for even sides, and places the frame in such a size; the even scale and offsets rely
 * on the size having passed readCaptureSize.
 */
#include "media/frame_placement.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "render/frame_buffer.h"

namespace {

struct NamedSize {
    const char* name;
    int32_t width;
    int32_t height;
};

// What video sites call their 16:9 sizes.
constexpr std::array<NamedSize, 4> namedSizes = {{
    {"720p", 1280, 720},
    {"1080p", 1920, 1080},
    {"1440p", 2560, 1440},
    {"2160p", 3840, 2160},
}};

// Only one to five digits are taken, so stoi sees no sign or space and cannot overflow; the range
// is checked by the caller.
bool readDimension(const std::string& text, int32_t& value)
{
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    value = std::stoi(text);
    return true;
}

// The largest even number at most `value`.
int32_t evenFloor(int32_t value)
{
    // Clearing the low bit: 7 gives 6, 6 stays 6.
    return value & ~1;
}

}  // namespace

FramePlacement placementForScale(int32_t scale)
{
    return {frameWidth * scale, frameHeight * scale, scale, 0, 0};
}

bool readCaptureSize(const std::string& text, int32_t& width, int32_t& height, std::string& error)
{
    for (const NamedSize& size : namedSizes) {
        if (text == size.name) {
            width = size.width;
            height = size.height;
            return true;
        }
    }
    // The first 'x' splits the text; a second one ends up in the height part and fails there as a
    // non-digit.
    const size_t x = text.find('x');
    int32_t w = 0;
    int32_t h = 0;
    if (x == std::string::npos || !readDimension(text.substr(0, x), w) || !readDimension(text.substr(x + 1), h)) {
        error = "--size '" + text + "' is not WIDTHxHEIGHT (as 1920x1080) nor one of 720p, 1080p, 1440p, 2160p";
        return false;
    }
    if (w < smallestSizeWidth || h < smallestSizeHeight || w > largestSizeWidth || h > largestSizeHeight) {
        error = "--size '" + text + "' is outside 640x480 to 7680x4320, where the frame fits at an even scale";
        return false;
    }
    if (w % 2 != 0 || h % 2 != 0) {
        error = "--size '" + text + "' has an odd side; 4:2:0 video needs both even";
        return false;
    }
    width = w;
    height = h;
    return true;
}

FramePlacement placementForSize(int32_t width, int32_t height)
{
    // The max keeps the scale at least 2, which the smallest accepted size always fits. The
    // offsets are floored to even: a spare 6 pixels gives 3, then 2, so 2 go left and 4 right.
    const int32_t scale = std::max(2, evenFloor(std::min(width / frameWidth, height / frameHeight)));
    return {width, height, scale, evenFloor((width - frameWidth * scale) / 2),
            evenFloor((height - frameHeight * scale) / 2)};
}
