#pragma once

#include "tools/generators/musicgen/xm_format.h"
#include "tools/generators/musicgen/xm_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A reader of our own for what libopenmpt does not tell: the raw header
// fields and the pattern cells as stored.
struct XmFile {
    XMFileHeader header;
    std::vector<Pattern> patterns;
};

// Nothing when the bytes are not a well-formed module up to the instruments.
std::optional<XmFile> readXm(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> readFileBytes(const std::string& path);
