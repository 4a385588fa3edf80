// compare-opening REFERENCE.wav PLAYED.wav
// Checks that PLAYED (what a sound library wrote while a program ran) holds
// REFERENCE (a render from the start of the song) sample for sample, from where the
// song starts in it. The song starts at a block boundary of the library's mixing,
// after blocks of silence; both files' first sound marks the same moment of it.
// Exit code 0 when equal; otherwise says where they first differ.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <algorithm>
#include <vector>

namespace {

constexpr size_t headerBytes = 44;
constexpr int64_t blockFrames = 1024;

bool readSamples(const char* path, std::vector<int16_t>& samples)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || bytes.size() < headerBytes || std::string_view(bytes.data(), 4) != "RIFF") {
        std::fprintf(stderr, "compare-opening: %s is not a WAV file\n", path);
        return false;
    }
    for (size_t at = headerBytes; at + 1 < bytes.size(); at += 2) {
        samples.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8));
    }
    return true;
}

int64_t firstSoundingFrame(const std::vector<int16_t>& samples)
{
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            return static_cast<int64_t>(i / 2);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare-opening REFERENCE.wav PLAYED.wav\n");
        return 2;
    }
    std::vector<int16_t> reference;
    std::vector<int16_t> played;
    if (!readSamples(argv[1], reference) || !readSamples(argv[2], played)) {
        return 2;
    }
    const int64_t referenceStart = firstSoundingFrame(reference);
    const int64_t playedStart = firstSoundingFrame(played);
    if (referenceStart < 0 || playedStart < 0) {
        std::fprintf(stderr, "compare-opening: no sound in %s\n", referenceStart < 0 ? argv[1] : argv[2]);
        return 1;
    }
    const int64_t songStart = playedStart - referenceStart;
    if (songStart < 0 || songStart % blockFrames != 0) {
        std::fprintf(stderr,
                     "compare-opening: the first sound is at frame %lld of %s, %lld of %s: no block "
                     "boundary of the song's start fits\n",
                     static_cast<long long>(referenceStart), argv[1], static_cast<long long>(playedStart), argv[2]);
        return 1;
    }
    const size_t offset = static_cast<size_t>(songStart) * 2;
    if (played.size() < offset + reference.size()) {
        std::fprintf(stderr, "compare-opening: %s holds %lld frames of the song, fewer than the %lld compared\n",
                     argv[2], static_cast<long long>((played.size() - offset) / 2),
                     static_cast<long long>(reference.size() / 2));
        return 1;
    }
    size_t differing = 0;
    size_t first = reference.size();
    for (size_t i = 0; i < reference.size(); ++i) {
        if (reference[i] != played[offset + i]) {
            differing += 1;
            first = std::min(first, i);
        }
    }
    if (differing > 0) {
        std::fprintf(stderr, "compare-opening: %zu of %zu samples differ, the first at frame %zu (%d against %d)\n",
                     differing, reference.size(), first / 2, reference[first], played[offset + first]);
        return 1;
    }
    std::printf("compare-opening: %zu frames equal; the song starts at frame %lld (block %lld) of %s\n",
                reference.size() / 2, static_cast<long long>(songStart),
                static_cast<long long>(songStart / blockFrames), argv[2]);
    return 0;
}
