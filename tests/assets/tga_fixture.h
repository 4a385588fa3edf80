#pragma once

#include <cstdint>
#include <vector>

// Builds small TGA files in memory: the 18-byte header, then for 8-bit
// pictures a 256-entry palette, then the body bytes as given.
inline std::vector<uint8_t> tgaFile(int width, int height, int depth, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> file(18 + body.size(), 0);
    file[2] = depth == 8 ? 1 : 2;
    file[12] = uint8_t(width);
    file[13] = uint8_t(width >> 8);
    file[14] = uint8_t(height);
    file[15] = uint8_t(height >> 8);
    file[16] = uint8_t(depth);
    for (size_t i = 0; i < body.size(); ++i)
        file[18 + i] = body[i];
    return file;
}
