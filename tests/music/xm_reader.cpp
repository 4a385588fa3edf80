/*
 * Parses an XM module's header and packed patterns back into an XmFile so tests can compare the
 * stored fields and cells. readXm walks the bytes with one running offset: take copies fixed-size
 * records, unpack expands each pattern's packed block into its cells, and any step that runs out
 * of bytes makes the whole read return nothing.
 */
#include "tests/music/xm_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

template <typename Record>
bool take(const std::vector<uint8_t>& bytes, size_t& offset, Record& record)
{
    // A record that would run past the end fails without moving offset.
    if (offset + sizeof(Record) > bytes.size()) return false;
    std::memcpy(&record, bytes.data() + offset, sizeof(Record));
    offset += sizeof(Record);
    return true;
}

// Unpacks cells until the pattern is full; fails if the packed bytes run out
// early or are left over.
bool unpack(const uint8_t* data, size_t size, Pattern& pattern)
{
    size_t at = 0;
    for (Cell& cell : pattern.cells) {
        if (at >= size) return false;
        uint8_t fields[5] = {};
        // Without the flag bit the byte is itself the note and all five fields follow raw; with
        // it, the low five bits choose the fields that follow and absent ones stay 0, so 0x83, 49,
        // 3 gives note 49 and instrument 3.
        uint8_t present = 0x1F;
        if (data[at] & xmPackedFlag) present = data[at++] & 0x1F;
        for (int i = 0; i < 5; ++i) {
            if (!(present & (1 << i))) continue;
            if (at >= size) return false;
            fields[i] = data[at++];
        }
        cell = {fields[0], fields[1], fields[2], fields[3], fields[4]};
    }
    // Left-over bytes fail too, so the packed size and the pattern's rows and channels must agree
    // exactly.
    return at == size;
}

}  // namespace

std::optional<XmFile> readXm(const std::vector<uint8_t>& bytes)
{
    XmFile file{};
    size_t offset = 0;
    if (!take(bytes, offset, file.header)) return std::nullopt;
    if (std::memcmp(file.header.idText, "Extended Module: ", 17) != 0) return std::nullopt;
    // headerSize counts from its own field, so the first pattern starts that many bytes after it
    // rather than after the struct.
    offset = offsetof(XMFileHeader, headerSize) + file.header.headerSize;
    for (int p = 0; p < file.header.numPatterns; ++p) {
        XMPatternHeader header{};
        if (!take(bytes, offset, header)) return std::nullopt;
        // Skips any pattern header bytes beyond the struct the reader knows.
        offset += header.headerLength - sizeof(XMPatternHeader);
        if (offset + header.packedSize > bytes.size()) return std::nullopt;
        Pattern pattern(header.numRows, file.header.numChannels);
        if (!unpack(bytes.data() + offset, header.packedSize, pattern)) return std::nullopt;
        offset += header.packedSize;
        file.patterns.push_back(std::move(pattern));
    }
    return file;
}

std::vector<uint8_t> readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
