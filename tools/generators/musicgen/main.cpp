// Composes the intro's music and writes it as an XM file: musicgen <output.xm>
#include "tools/generators/musicgen/song.h"
#include "tools/generators/musicgen/xm_writer.h"

#include <cstdio>

namespace {
// The exact size the module must come to; composeSong gives the hit sample every byte the rest
// leaves.
constexpr size_t moduleFileSize = 86466;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.xm>\n", argv[0]);
        return 2;
    }
    const std::vector<uint8_t> bytes = writeXm(composeSong(moduleFileSize));
    // Nothing is written when the layout misses the size.
    if (bytes.size() != moduleFileSize) {
        std::fprintf(stderr, "musicgen: the module came to %zu bytes, not %zu\n", bytes.size(), moduleFileSize);
        return 1;
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked too, since buffered bytes may fail to reach the file only on close.
    return std::fclose(file) == 0 && written ? 0 : 1;
}
